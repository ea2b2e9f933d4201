/*
 * Lets the host take the cached wrapper array away from an instance model and destroy it,
 * reporting no outputs.
 */
#include "Records.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"

#include <om/om.hpp>
#include <zcos/COSInterface.hpp>

#include <cstddef>

namespace corvane::analysis::zi {

void InstanceModelWrapper::ReleaseCachedWrapper::invoke(zcos::COSClient*, int32_t& nout, zxArray_tag**, int32_t nin,
                                                        zxArray_tag** ins) {
    InstanceModel const self = unwrapHandle<InstanceModel>(inputAt(nin, ins, 0));
    if (!self)
        raiseInvalidHandle();
    // The pointer is fetched before the model lets go of the array, and the array is destroyed
    // last, when the model no longer holds it.
    zxArray_tag* const held = self->getCachedWrapper();
    self->releaseCachedWrapper();
    zcos::property_array_deleter(held);
    nout = 0;
}

} // namespace corvane::analysis::zi
