#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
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
    class ReleaseCachedWrapper : public zcos::factory::ZcosMethod {
    public:
        ReleaseCachedWrapper(char const* name, uint32_t attributes) : ZcosMethod(name, attributes, "") {}
        void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;
    };

    InstanceModelWrapper();
};

void InstanceModelWrapper::ReleaseCachedWrapper::invoke(zcos::COSClient*, int32_t& nout, zxArray_tag**, int32_t nin,
                                                        zxArray_tag** ins) {
    InstanceModel const self = unwrapHandle<InstanceModel>(ins != nullptr && nin > 0 ? ins[0] : nullptr);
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

constexpr TypeRef text = typeString("ZcosFactoryString scalar");
constexpr TypeRef none = typeString("void");
constexpr uint32_t HIDDEN = zcos::COSPropInfo::HIDDEN;
constexpr int CACHED_WRAPPER_PLACE = 96;
// The two methods on the cached wrapper carry the host's attribute word 6.
constexpr uint32_t WRAPPER_METHOD = 6;

PropertyRow const properties[] = {
    {"immediateUpdate", 0, &makeProperty<InstanceModel, &Impl::getImmediateUpdate, &Impl::setImmediateUpdate>},
    {"isStrict", 0, &makeProperty<InstanceModel, &Impl::getIsStrict, &Impl::setIsStrict>},
    {"normalizeUnits", 0, &makeProperty<InstanceModel, &Impl::getNormalizeUnits, &Impl::setNormalizeUnits>},
    {"p_Name", HIDDEN, &makeProperty<InstanceModel, &Impl::getP_Name, &Impl::setP_Name>},
    {"cachedWrapper", HIDDEN, &makePrimitiveProperty<CACHED_WRAPPER_PLACE>},
    {"instances", 0, &makeProperty<InstanceModel, &Impl::getInstances>},
    {"modelValueSets", 0, &makeProperty<InstanceModel, &Impl::getModelValueSets>},
    {"mapping", 0, &makeProperty<InstanceModel, &Impl::getMapping>},
};

CreateIntoRow const createIntos[] = {
    {"createIntoInstances", hostClassOf<Instance>(), &makeCreateInto<Instance, &Impl::getInstancesMutable>},
    {"createIntoModelValueSets", hostClassOf<ModelValueSet>(),
     &makeCreateInto<ModelValueSet, &Impl::getModelValueSetsMutable>},
    {"createIntoMapping", hostClassOf<PropertySetMapping>(), &makeCreateInto<PropertySetMapping, &Impl::getMappingMutable>},
};

MethodRow const methods[] = {
    {"getName", 0, text, {}, 0, &makeMethod<W::GetName>},
    {"setName", 0, none, {text}, 1, &makeMethod<W::SetName>},
    {"destroyCachedWrapper", WRAPPER_METHOD, none, {}, 0, &makeMethod<W::DestroyCachedWrapper>},
    {"releaseCachedWrapper", WRAPPER_METHOD, none, {}, 0, &makeMethod<W::ReleaseCachedWrapper>},
};

constexpr DeclaredName declared[] = {
    {"addModelValueSet", false},
    {"findInstanceFromQualifiedName", false},
    {"addPropertySet", false},
};

ClassTable const table{"InstanceModel", &InstanceModel::metaClass, nullptr, false, &makeConstructor<InstanceModel>,
                       properties,      createIntos,               methods, declared};

} // namespace

InstanceModelWrapper::InstanceModelWrapper() : ElementWrapper(table) {}

void registerInstanceModelWrapper(zcos::COSPackage& package) { registerWrapper<InstanceModelWrapper>(package); }

} // namespace corvane::analysis::zi
