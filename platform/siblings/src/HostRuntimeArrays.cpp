// Built only where platform/zemlo offers the host runtime's containment copies.
#include "corvane/standin/HostArrays.hpp"

#include "om/om.hpp"

namespace corvane::standin {

HostArrayFunctions hostRuntimeArrayFunctions() noexcept
{
    return {&omCopyArrayForPropertyContainment, &zcos::property_array_deleter};
}

} // namespace corvane::standin
