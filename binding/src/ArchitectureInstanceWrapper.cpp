#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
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
using Impl = ArchitectureInstance::Impl;
using Rows = HostClass<ArchitectureInstance, u"ArchitectureInstance">;
constexpr TypeRef architectureType = hostClassOf<architecture::model::design::Architecture>();
constexpr TypeRef namedElementType = hostClassOf<corvane::internal::NamedElement>();
constexpr TypeRef instanceType = hostClassOf<Instance>();
constexpr TypeRef none = typeString("void");

// The listener is the model's own business and has no host property.
constexpr PropertyRow properties[] = {
    Rows::property<u"analysisCount", &Impl::getAnalysisCount, &Impl::setAnalysisCount>(),
    Rows::property<u"analysisFunctionName", &Impl::getAnalysisFunctionName, &Impl::setAnalysisFunctionName>(),
    Rows::property<u"direction", &Impl::getDirection, &Impl::setDirection>(),
    Rows::property<u"arguments", &Impl::getArguments, &Impl::setArguments>(),
    Rows::property<u"root", &Impl::getRoot, &Impl::setRoot>(),
    Rows::property<u"specificationProxy", &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>(),
    Rows::property<u"specification", &Impl::getSpecification, &Impl::setSpecification>(),
};

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"specificationProxy", &Impl::setSpecificationProxy>(),
};

constexpr MethodRow methods[] = {
    Rows::method<u"createListener", &makeMethod<W::CreateListener>>(none, {architectureType}),
    Rows::method<u"startListener", &makeMethod<W::StartListener>>(none, {architectureType}),
    Rows::method<u"stopListener", &makeMethod<W::StopListener>>(none, {architectureType}),
    Rows::method<u"addInstanceToMap", &makeMethod<W::AddInstanceToMap>>(none, {instanceType, namedElementType}),
    Rows::method<u"addInstanceForSpecification", &makeMethod<W::AddInstanceForSpecification>>(instanceType,
                                                                                            {namedElementType}),
    Rows::method<u"deleteInstance", &makeMethod<W::DeleteInstance>>(none, {instanceType}),
};

constexpr ClassTable table = Rows::table(properties, createIntos, methods, Rows::hostOperations);

} // namespace

ArchitectureInstanceWrapper::ArchitectureInstanceWrapper() : ElementWrapper(table) {}

void registerArchitectureInstanceWrapper(zcos::COSPackage& package) {
    registerWrapper<ArchitectureInstanceWrapper>(package);
}

} // namespace corvane::analysis::zi
