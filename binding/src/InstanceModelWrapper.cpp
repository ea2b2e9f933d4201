#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"

#include <om/om.hpp>
#include <zcos/COSInterface.hpp>

#include <cstddef>

namespace corvane::analysis::zi {

class InstanceModelWrapper : public ElementWrapper<InstanceModel> {
    using Impl = InstanceModel::Impl;

public:
    using GetName = NativeMethod<&Impl::getName>;
    using SetName = NativeMethod<&Impl::setName>;
    // Deletes the host object the element holds (if it holds one) and clears the field.
    using DestroyCachedWrapper = NativeMethod<&Impl::destroyCachedWrapper>;

    // Lets go of the held copy without deleting the host object. From the host nobody takes the
    // copy the model hands over, so it is freed here: the host object itself lives on in the
    // host's other references.
    class ReleaseCachedWrapper : public RowMethod {
    public:
        using RowMethod::RowMethod;
        void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;
    };

    InstanceModelWrapper();
};

void InstanceModelWrapper::ReleaseCachedWrapper::invoke(zcos::COSClient*, int32_t& nout, zxArray_tag**, int32_t nin,
                                                        zxArray_tag** ins) {
    InstanceModel const self = unwrapHandle<InstanceModel>(inputAt(nin, ins, 0));
    if (!self)
        raiseInvalidHandle();
    zxArray_tag* const held = self->getCachedWrapper();
    self->releaseCachedWrapper();
    zcos::property_array_deleter(held);
    nout = 0;
}

namespace {

using Impl = InstanceModel::Impl;
using W = InstanceModelWrapper;
using Rows = HostClass<InstanceModel, u"InstanceModel">;

constexpr TypeRef text = typeString("ZcosFactoryString scalar");
constexpr TypeRef none = typeString("void");
// The two methods on the cached wrapper carry the host's attribute word 6.
constexpr uint32_t WRAPPER_METHOD = 6;

constexpr PropertyRow properties[] = {
    Rows::property<u"immediateUpdate", &Impl::getImmediateUpdate, &Impl::setImmediateUpdate>(),
    Rows::property<u"isStrict", &Impl::getIsStrict, &Impl::setIsStrict>(),
    Rows::property<u"normalizeUnits", &Impl::getNormalizeUnits, &Impl::setNormalizeUnits>(),
    Rows::property<u"p_Name", &Impl::getP_Name, &Impl::setP_Name>(),
    Rows::property<u"cachedWrapper">(),
    Rows::property<u"instances", &Impl::getInstances>(),
    Rows::property<u"modelValueSets", &Impl::getModelValueSets>(),
    Rows::property<u"mapping", &Impl::getMapping>(),
};

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"instances", &Impl::getInstancesMutable>(),
    Rows::createInto<u"modelValueSets", &Impl::getModelValueSetsMutable>(),
    Rows::createInto<u"mapping", &Impl::getMappingMutable>(),
};

constexpr MethodRow methods[] = {
    Rows::method<u"getName", &makeMethod<W::GetName>>(text),
    Rows::method<u"setName", &makeMethod<W::SetName>>(none, {text}),
    Rows::method<u"destroyCachedWrapper", &makeMethod<W::DestroyCachedWrapper>>(none, {}, WRAPPER_METHOD),
    Rows::method<u"releaseCachedWrapper", &makeMethod<W::ReleaseCachedWrapper>>(none, {}, WRAPPER_METHOD),
};

constexpr ClassTable table = Rows::table(properties, createIntos, methods, Rows::hostOperations);

} // namespace

InstanceModelWrapper::InstanceModelWrapper() : ElementWrapper(table) {}

void registerInstanceModelWrapper(zcos::COSPackage& package) { registerWrapper<InstanceModelWrapper>(package); }

} // namespace corvane::analysis::zi
