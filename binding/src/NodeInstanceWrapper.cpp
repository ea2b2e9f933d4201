#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

class NodeInstanceWrapper : public ElementWrapper<NodeInstance> {
public:
    using GetArchitecture = NativeMethod<&NodeInstance::Impl::getArchitecture>;
    NodeInstanceWrapper();
};

namespace {

using Impl = NodeInstance::Impl;
using services::proxy::ProxySource;

PropertyRow const properties[] = {
    {"parent", 0, &makeProperty<NodeInstance, &Impl::getParent, &Impl::setParent>},
    {"specificationProxy", zcos::COSPropInfo::HIDDEN,
     &makeProperty<NodeInstance, &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>},
    {"architectureProxy", zcos::COSPropInfo::HIDDEN,
     &makeProperty<NodeInstance, &Impl::getArchitectureProxy, &Impl::setArchitectureProxy>},
    {"connectors", 0, &makeProperty<NodeInstance, &Impl::getConnectors>},
    {"ports", 0, &makeProperty<NodeInstance, &Impl::getPorts>},
    {"children", 0, &makeProperty<NodeInstance, &Impl::getChildren>},
    {"specification", 0, &makeLinkProperty<NodeInstance, &Impl::getSpecification, &Impl::setSpecification>},
};

CreateIntoRow const createIntos[] = {
    {"createIntoSpecificationProxy", hostClassOf<ProxySource>(), &makeCreateInto<ProxySource, &Impl::setSpecificationProxy>},
    {"createIntoArchitectureProxy", hostClassOf<ProxySource>(), &makeCreateInto<ProxySource, &Impl::setArchitectureProxy>},
};

MethodRow const methods[] = {
    {"getArchitecture",
     0,
     hostClassOf<architecture::model::design::Architecture>(),
     {},
     0,
     &makeMethod<NodeInstanceWrapper::GetArchitecture>},
};

constexpr DeclaredName declared[] = {
    {"addPortFromSpecification", false},
    {"addConnectorFromSpecification", false},
    {"addNodeFromSpecification", false},
    {"populate", false},
    {"findPropertyUsage", false},
    {"findInstanceFromQualifiedNameArray", false},
    {"findConnectorInstanceFromEnds", false},
    {"findInstanceFromQualifiedName", false},
    {"instanceExists", false},
    {"changeName", false},
    {"updateDetails", false},
    {"buildNode", false},
    {"populateDescendants", false},
};

ClassTable const table{"NodeInstance", &NodeInstance::metaClass, nullptr, false, &makeConstructor<NodeInstance>,
                       properties,     createIntos,             methods, declared};

} // namespace

NodeInstanceWrapper::NodeInstanceWrapper() : ElementWrapper(table) {}

void registerNodeInstanceWrapper(zcos::COSPackage& package) { registerWrapper<NodeInstanceWrapper>(package); }

} // namespace corvane::analysis::zi
