#include "corvane/analysis/zi/Package.hpp"

#include "corvane/analysis/zi/Invoke.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include <om/om.hpp>
#include <zcos/COSClass.hpp>

#include <memory>
#include <mutex>

namespace corvane::analysis::zi {

void corvane_analysisPackage::initializePackage(zcos::COSPackage& package) {
#define CORVANE_REGISTER(Class) register##Class##Wrapper(package);
    CORVANE_ANALYSIS_HOST_CLASSES(CORVANE_REGISTER)
#undef CORVANE_REGISTER
}

namespace detail {

void setUpPackage() {
    for (char const* name :
         {"qm.zero.meta.Argument", "corvane.architecture.model.design.Adaptation",
          "corvane.internal.bridge.BEPTreeNodeToInterfaceElemPair", "corvane.services.proxy.ArchViewsModelResolver"})
        zcos::COSClass::getClass(internName(name), nullptr);

    std::unique_ptr<corvane_analysisPackage> package(allocate<corvane_analysisPackage>());
    package->registerPackage();
    package.release(); // the host's now
}

} // namespace detail

} // namespace corvane::analysis::zi

namespace {

// Function-local, so it exists before the first call whatever the order of static initialisation.
std::once_flag& loadOnce() {
    static std::once_flag flag;
    return flag;
}

} // namespace

void ZLInitialize_corvane_analysis_model() {
    if (omGetZcosUsingUSM()) {
        corvane::analysis::zi::detail::setUpPackage();
        return;
    }
    // A set-up that throws leaves the flag unset: the next call tries again.
    std::call_once(loadOnce(), &corvane::analysis::zi::detail::setUpPackage);
}

void ZLTerminate_corvane_analysis_model() {}
