#include "corvane/standin/HostArrays.hpp"

#include "corvane/standin/Sibling.hpp"

namespace corvane::standin {

#ifdef CORVANE_SIBLINGS_WITH_HOST_RUNTIME
// HostRuntimeArrays.cpp: the host runtime's containment copies.
HostArrayFunctions hostRuntimeArrayFunctions() noexcept;
#else
HostArrayFunctions hostRuntimeArrayFunctions() noexcept { return {}; }
#endif

namespace {
HostArrayFunctions& functions() noexcept
{
    static HostArrayFunctions installed = hostRuntimeArrayFunctions();
    return installed;
}
} // namespace

void installHostArrayFunctions(HostArrayFunctions f) noexcept { functions() = f; }

HostArrayFunctions const& hostArrayFunctions() noexcept { return functions(); }

zxArray_tag* copyHostArray(zxArray_tag const* array)
{
    if (!array) {
        return nullptr;
    }
    if (!functions().copy) {
        throw SiblingError("no host runtime is installed to copy host arrays");
    }
    return functions().copy(array);
}

void releaseHostArray(zxArray_tag* array) noexcept
{
    if (array && functions().release) {
        functions().release(array);
    }
}

} // namespace corvane::standin
