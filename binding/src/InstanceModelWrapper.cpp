#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/InstanceModel.hpp"

namespace corvane::analysis::zi {

class InstanceModelWrapper : public ElementWrapper<InstanceModel> {
public:
    using GetName = NativeMethod<&InstanceModel::Impl::getName>;
    using SetName = NativeMethod<&InstanceModel::Impl::setName>;
    InstanceModelWrapper();
};

namespace {

constexpr TypeRef text = typeString("ZcosFactoryString scalar");

// destroyCachedWrapper and releaseCachedWrapper (attributes 6) follow with the cached wrapper's own
// handling of the host object.
MethodRow const methods[] = {
    {"getName", 0, text, {}, 0, &makeMethod<InstanceModelWrapper::GetName>},
    {"setName", 0, typeString("void"), {text}, 1, &makeMethod<InstanceModelWrapper::SetName>},
};

constexpr DeclaredName declared[] = {
    {"addModelValueSet", false},
    {"findInstanceFromQualifiedName", false},
    {"addPropertySet", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"InstanceModel", &InstanceModel::metaClass, nullptr, false, nullptr, {}, {}, methods, declared};

} // namespace

InstanceModelWrapper::InstanceModelWrapper() : ElementWrapper(table) {}

void registerInstanceModelWrapper(zcos::COSPackage& package) { registerWrapper<InstanceModelWrapper>(package); }

} // namespace corvane::analysis::zi
