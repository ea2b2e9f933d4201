/*
 * Describes NodeInstance to the host and registers it. The tables bind properties, two proxies
 * that can be created in place and one native method, and list the names the host class declares
 * itself. The wrapper's constructor passes the table to its base, so registration needs the
 * wrapper type alone.
 */
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

// The constructor is declared here and defined below the table, because the rows need
// GetArchitecture from this class and the constructor needs the finished table.
class NodeInstanceWrapper : public ElementWrapper<NodeInstance> {
public:
    using GetArchitecture = NativeMethod<&NodeInstance::Impl::getArchitecture>;
    NodeInstanceWrapper();
};

namespace {

using Impl = NodeInstance::Impl;
using Rows = HostClass<NodeInstance, u"NodeInstance">;

constexpr PropertyRow properties[] = {
    Rows::property<u"parent", &Impl::getParent, &Impl::setParent>(),
    Rows::property<u"specificationProxy", &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>(),
    Rows::property<u"architectureProxy", &Impl::getArchitectureProxy, &Impl::setArchitectureProxy>(),
    Rows::property<u"connectors", &Impl::getConnectors>(),
    Rows::property<u"ports", &Impl::getPorts>(),
    Rows::property<u"children", &Impl::getChildren>(),
    Rows::property<u"specification", &Impl::getSpecification, &Impl::setSpecification>(),
};

// Each proxy is stored through the setter its property row also uses. The three collections have
// no row here.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"specificationProxy", &Impl::setSpecificationProxy>(),
    Rows::createInto<u"architectureProxy", &Impl::setArchitectureProxy>(),
};

// The output type is given by hand as the host class of Architecture; no argument types follow, so
// the instance is the sole input.
constexpr MethodRow methods[] = {
    Rows::method<u"getArchitecture", &makeMethod<NodeInstanceWrapper::GetArchitecture>>(
        hostClassOf<architecture::model::design::Architecture>()),
};

// The instance's own names, with two of Instance's the host class declares again.
constexpr auto declared =
    Rows::declare<u"addPortFromSpecification", u"addConnectorFromSpecification", u"addNodeFromSpecification",
                  u"populate", u"findPropertyUsage", u"findInstanceFromQualifiedNameArray",
                  u"findConnectorInstanceFromEnds", u"findInstanceFromQualifiedName", u"instanceExists",
                  u"changeName", u"updateDetails", u"buildNode", u"populateDescendants">;

constexpr ClassTable table = Rows::table(properties, createIntos, methods, declared);

} // namespace

NodeInstanceWrapper::NodeInstanceWrapper() : ElementWrapper(table) {}

void registerNodeInstanceWrapper(zcos::COSPackage& package) { registerWrapper<NodeInstanceWrapper>(package); }

} // namespace corvane::analysis::zi
