#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ArchitectureInstance.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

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
using Impl = ArchitectureInstance::Impl;
using services::proxy::ProxySource;

// The listener is the model's own business and has no host property.
PropertyRow const properties[] = {
    {"analysisCount", 0, &makeProperty<ArchitectureInstance, &Impl::getAnalysisCount, &Impl::setAnalysisCount>},
    {"analysisFunctionName", 0,
     &makeProperty<ArchitectureInstance, &Impl::getAnalysisFunctionName, &Impl::setAnalysisFunctionName>},
    {"direction", 0, &makeProperty<ArchitectureInstance, &Impl::getDirection, &Impl::setDirection>},
    {"arguments", 0, &makeProperty<ArchitectureInstance, &Impl::getArguments, &Impl::setArguments>},
    {"root", 0, &makeProperty<ArchitectureInstance, &Impl::getRoot, &Impl::setRoot>},
    {"specificationProxy", zcos::COSPropInfo::HIDDEN,
     &makeProperty<ArchitectureInstance, &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>},
    {"specification", 0, &makeLinkProperty<ArchitectureInstance, &Impl::getSpecification, &Impl::setSpecification>},
};

CreateIntoRow const createIntos[] = {
    {"createIntoSpecificationProxy", hostClassOf<ProxySource>(), &makeCreateInto<ProxySource, &Impl::setSpecificationProxy>},
};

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

ClassTable const table{"ArchitectureInstance",
                       &ArchitectureInstance::metaClass,
                       nullptr,
                       false,
                       &makeConstructor<ArchitectureInstance>,
                       properties,
                       createIntos,
                       methods,
                       declared};

} // namespace

ArchitectureInstanceWrapper::ArchitectureInstanceWrapper() : ElementWrapper(table) {}

void registerArchitectureInstanceWrapper(zcos::COSPackage& package) {
    registerWrapper<ArchitectureInstanceWrapper>(package);
}

} // namespace corvane::analysis::zi
