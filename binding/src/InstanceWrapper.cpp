/*
 * Looks up a value cached on an instance by name and returns it to the host as an array of its
 * own.
 */
#include "Records.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <zx/zx.hpp>

#include <cstddef>

namespace corvane::analysis::zi {

void InstanceWrapper::GetCachedValue::invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin,
                                             zxArray_tag** ins) {
    auto const input = [&](std::size_t i) -> zxArray_tag const* { return inputAt(nin, ins, i); };
    Instance const self = unwrapHandle<Instance>(input(0));
    if (!self)
        raiseInvalidHandle();
    std::u16string const name = detail::readArgument<std::u16string>(input(1));
    // The host gets a copy, so the cached array stays with the instance. A miss gives a 0x0 cell,
    // which a stored 0x0 cell would look like too.
    zxArray_tag const* const stored = self->getCachedValue(name);
    nout = 1;
    if (outs != nullptr)
        outs[0] = stored != nullptr ? zxCreateSharedDataCopy(stored) : zxCreateCellMatrix(0, 0);
}

} // namespace corvane::analysis::zi
