#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ArchitectureInstance.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/internal/NamedElement.hpp>

namespace corvane::analysis::zi {

class ArchitectureInstanceWrapper : public ElementWrapper<ArchitectureInstance> {
    using Impl = ArchitectureInstance::Impl;

public:
    using CreateListener = NativeMethod<&Impl::createListener>;
    using StartListener = NativeMethod<&Impl::startListener>;
    using StopListener = NativeMethod<&Impl::stopListener>;
    using AddInstanceToMap = NativeMethod<&Impl::addInstanceToMap>;
    using AddInstanceForSpecification = NativeMethod<&Impl::addInstanceForSpecification>;
    using DeleteInstance = NativeMethod<&Impl::deleteInstance>;
    ArchitectureInstanceWrapper();
};

namespace {

using W = ArchitectureInstanceWrapper;
constexpr TypeRef architectureType = hostClassOf<architecture::model::design::Architecture>();
constexpr TypeRef namedElementType = hostClassOf<corvane::internal::NamedElement>();
constexpr TypeRef instanceType = hostClassOf<Instance>();
constexpr TypeRef none = typeString("void");

MethodRow const methods[] = {
    {"createListener", 0, none, {architectureType}, 1, &makeMethod<W::CreateListener>},
    {"startListener", 0, none, {architectureType}, 1, &makeMethod<W::StartListener>},
    {"stopListener", 0, none, {architectureType}, 1, &makeMethod<W::StopListener>},
    {"addInstanceToMap", 0, none, {instanceType, namedElementType}, 2, &makeMethod<W::AddInstanceToMap>},
    {"addInstanceForSpecification", 0, instanceType, {namedElementType}, 1, &makeMethod<W::AddInstanceForSpecification>},
    {"deleteInstance", 0, none, {instanceType}, 1, &makeMethod<W::DeleteInstance>},
};

constexpr DeclaredName declared[] = {
    {"newArchitectureInstance", true},
    {"buildNode", false},
    {"changeName", false},
    {"populate", false},
    {"getPropertyUsagesForInstance", false},
    {"addPropertySets", false},
    {"getPropertyTypeDetails", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"ArchitectureInstance",
                       &ArchitectureInstance::metaClass,
                       nullptr,
                       false,
                       nullptr,
                       {},
                       {},
                       methods,
                       declared};

} // namespace

ArchitectureInstanceWrapper::ArchitectureInstanceWrapper() : ElementWrapper(table) {}

void registerArchitectureInstanceWrapper(zcos::COSPackage& package) {
    registerWrapper<ArchitectureInstanceWrapper>(package);
}

} // namespace corvane::analysis::zi
