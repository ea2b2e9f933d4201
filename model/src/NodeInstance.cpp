#include "corvane/analysis/NodeInstance.hpp"

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/internal/SpecificationLinks.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>

namespace corvane::analysis {

using namespace internal;
using corvane::internal::NamedElement;
using services::proxy::ProxySource;

using F = NodeInstance::Impl::Features;

// --- handle ---

CORVANE_CREATE_DEFINITION(NodeInstance)

CORVANE_NODE_INSTANCE_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, NodeInstance)

// --- the element ---

CORVANE_ELEMENT_CONSTRUCTORS(NodeInstance)

NodeInstance NodeInstance::Impl::getParent() const { return resolvedReference<F::Parent>(*this); }
bool NodeInstance::Impl::hasParent() const { return static_cast<bool>(m_parent); }
void NodeInstance::Impl::basicSetParent(NodeInstance const& parent) { basicSet<F::Parent>(*this, parent); }
void NodeInstance::Impl::setParent(NodeInstance const& parent) { setReference<F::Parent>(*this, parent); }

CORVANE_DEFINE_CONTAINMENT_ACCESSORS(NodeInstance, ProxySource, SpecificationProxy, SpecificationProxy)

CORVANE_DEFINE_CONTAINMENT_ACCESSORS(NodeInstance, ProxySource, ArchitectureProxy, ArchitectureProxy)

CORVANE_DEFINE_COLLECTION_ACCESSORS(NodeInstance, ConnectorMap, Connectors, Connectors)
CORVANE_DEFINE_COLLECTION_ACCESSORS(NodeInstance, PortMap, Ports, Ports)
CORVANE_DEFINE_COLLECTION_ACCESSORS(NodeInstance, ChildMap, Children, Children)

void NodeInstance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { Instance::Impl::setP_Name(name); });
}

architecture::model::design::BaseComponent NodeInstance::Impl::getSpecification() const {
    return linkedElement<architecture::model::design::BaseComponent, F::SpecificationProxy>(*this,
                                                                                            OnLogicError::NULL_HANDLE);
}

void NodeInstance::Impl::setSpecification(architecture::model::design::BaseComponent const& component) {
    checkNotDestroyed(component.getImpl());
    if (!component || !linkThrough<F::SpecificationProxy>(*this, component, identityOf(component))) {
        return;
    }
    architecture::model::design::Architecture const architecture = component->getArchitecture();
    if (!architecture || !linkThrough<F::ArchitectureProxy>(*this, architecture, identityOf(architecture))) {
        return;
    }
    // Only an ArchitectureInstance watches its specification.
    InstanceModel const model = getInstanceModel();
    if (!model || !conformsTo<ArchitectureInstance>(model.getImpl())) {
        return;
    }
    auto* const owner = static_cast<ArchitectureInstance::Impl*>(model.getImpl());
    owner->createListener(architecture);
    owner->startListener(architecture);
    owner->addInstanceToMap(This(), architecture);
}

architecture::model::design::Architecture NodeInstance::Impl::getArchitecture() const {
    return linkedElement<architecture::model::design::Architecture, F::ArchitectureProxy>(*this, OnLogicError::RAISE);
}

// --- builder ---

CORVANE_BUILDER_DEFINITIONS(NodeInstance)

ProxySource NodeInstance::Impl::BuilderImpl::getSpecificationProxy() const {
    return createPendingChild<F::SpecificationProxy>(*this);
}
ProxySource NodeInstance::Impl::BuilderImpl::getArchitectureProxy() const {
    return createPendingChild<F::ArchitectureProxy>(*this);
}
void NodeInstance::Impl::BuilderImpl::doAddConnectors(ConnectorInstance const& connector) {
    m_connectors.push_back(connector);
}
void NodeInstance::Impl::BuilderImpl::doAddPorts(PortInstance const& port) { m_ports.push_back(port); }
void NodeInstance::Impl::BuilderImpl::doClearConnectors() { m_connectors.clear(); }
void NodeInstance::Impl::BuilderImpl::doClearPorts() { m_ports.clear(); }

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(NodeInstance, Instance::Constrainables, CORVANE_NODE_INSTANCE_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::NodeInstance, corvane::analysis::Instance);
