// The library as the host loads it: both load hooks are found under their plain names, and
// loading and initialising it works on its own.

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

TEST(SharedLibrary, ExportsTheLoadHooksUnderTheirPlainNames) {
    void* library = dlopen(CORVANE_ANALYSIS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto initialize = reinterpret_cast<void (*)()>(dlsym(library, "ZLInitialize_corvane_analysis_model"));
    auto terminate = reinterpret_cast<void (*)()>(dlsym(library, "ZLTerminate_corvane_analysis_model"));
    ASSERT_NE(initialize, nullptr);
    ASSERT_NE(terminate, nullptr);
    initialize();
    initialize();
    terminate();
    // Left loaded: its at-exit action unregisters the marshaler when the process ends.
}

} // namespace
