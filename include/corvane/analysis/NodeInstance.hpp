#pragma once

// The instance of one component of the specification (or of the root architecture) in the
// instance tree. It keeps the instances of its connectors, ports and child components in three
// name-keyed maps that do not own them, each the far end of its members' `parent`, and reaches its
// component and that component's architecture through two contained proxy sources.

#include "corvane/analysis/Instance.hpp"

#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::architecture::model::design {
class Architecture;
class BaseComponent;
} // namespace corvane::architecture::model::design

namespace corvane::analysis {

class ConnectorInstance;
class PortInstance;

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_NODE_INSTANCE_QUERYABLE(F, X)                                             \
    F(X, Relation, parent, NodeInstance, Parent)                                          \
    F(X, Relation, specificationProxy, services::proxy::ProxySource, SpecificationProxy)  \
    F(X, Relation, architectureProxy, services::proxy::ProxySource, ArchitectureProxy)    \
    F(X, Relation, connectors, ConnectorInstance, Connectors)                             \
    F(X, Relation, ports, PortInstance, Ports)                                            \
    F(X, Relation, children, NodeInstance, Children)

class NodeInstance : public internal::ElementHandle<NodeInstance, Instance> {
public:
    CORVANE_HANDLE_DECLARATIONS(NodeInstance);

    CORVANE_NODE_INSTANCE_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, NodeInstance)
};

class NodeInstance::Impl : public internal::ElementBase<NodeInstance::Impl, Instance::Impl> {
public:
    using Handle = NodeInstance;
    using ProxySource = services::proxy::ProxySource;
    using ConnectorMap = qm::zero::ElementMap<std::u16string, ConnectorInstance>;
    using PortMap = qm::zero::ElementMap<std::u16string, PortInstance>;
    using ChildMap = qm::zero::ElementMap<std::u16string, NodeInstance>;
    enum Feature : unsigned long {
        CONNECTORS = 9,
        PORTS,
        CHILDREN,
        PARENT,
        SPECIFICATION_PROXY,
        ARCHITECTURE_PROXY,
        FEATURE_COUNT
    };

    CORVANE_ELEMENT_DECLARATIONS(Instance::Impl::BuilderBase<B>);

    NodeInstance getParent() const;
    bool hasParent() const;
    void basicSetParent(NodeInstance const& parent);
    // Moves the node between two parents' `children` in one transaction; a parent that files
    // another node under this node's name refuses it with "UniquenessConstraint".
    void setParent(NodeInstance const& parent);

    CORVANE_CONTAINMENT_ACCESSORS(ProxySource, SpecificationProxy);

    CORVANE_CONTAINMENT_ACCESSORS(ProxySource, ArchitectureProxy);

    CORVANE_COLLECTION_ACCESSORS(ConnectorMap, Connectors);
    CORVANE_COLLECTION_ACCESSORS(PortMap, Ports);
    CORVANE_COLLECTION_ACCESSORS(ChildMap, Children);

    // Re-keys the node in its parent's `children` (and, through Instance, in its model's
    // `instances`); a sibling of the new name refuses it with "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;

    // The component, across models; null without a link or when it cannot be resolved.
    architecture::model::design::BaseComponent getSpecification() const;
    // Links the node to the component and to the component's architecture; in an
    // ArchitectureInstance, a newly linked architecture is then watched and the node filed under
    // it. The component already linked changes nothing.
    void setSpecification(architecture::model::design::BaseComponent const& component);
    // The component's architecture as linked; resolution failures pass.
    virtual architecture::model::design::Architecture getArchitecture() const;

    // Fields in feature order of kind: the single features, then the maps.
    NodeInstance m_parent;
    ProxySource m_specificationProxy;
    ProxySource m_architectureProxy;
    std::unique_ptr<ConnectorMap> m_connectors;
    std::unique_ptr<PortMap> m_ports;
    std::unique_ptr<ChildMap> m_children;
};

class NodeInstance::Impl::Storage : public internal::StorageBase<NodeInstance::Impl, Instance::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    NodeInstance m_parent;
    ProxySource m_specificationProxy;
    ProxySource m_architectureProxy;
    internal::SavedSlot<ConnectorMap> m_connectors;
    internal::SavedSlot<PortMap> m_ports;
    internal::SavedSlot<ChildMap> m_children;
};

class NodeInstance::Impl::BuilderImpl : public internal::PendingLevel<Instance::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetParent(NodeInstance const& parent) { m_parent = parent; }
    void doSetSpecificationProxy(internal::SubBuilder builder) { m_specificationProxy = std::move(builder); }
    ProxySource getSpecificationProxy() const;
    void doSetArchitectureProxy(internal::SubBuilder builder) { m_architectureProxy = std::move(builder); }
    ProxySource getArchitectureProxy() const;
    void doAddConnectors(ConnectorInstance const& connector);
    void doAddPorts(PortInstance const& port);
    void doAddChildren(NodeInstance const& child) { m_children.push_back(child); }
    void doClearConnectors();
    void doClearPorts();
    void doClearChildren() { m_children.clear(); }
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    NodeInstance m_parent;
    internal::SubBuilder m_specificationProxy;
    internal::SubBuilder m_architectureProxy;
    std::vector<ConnectorInstance> m_connectors;
    std::vector<PortInstance> m_ports;
    std::vector<NodeInstance> m_children;
};

// The feature table: one row per own stored feature, in feature order.
struct NodeInstance::Impl::Features {
    using Connectors = internal::Collection<CONNECTORS, internal::placeOf(u"NodeInstance.connectors"),
                                            &Impl::m_connectors, &Storage::m_connectors, &BuilderImpl::m_connectors,
                                            internal::placeOf(u"ConnectorInstance.parent"),
                                            &corvane::internal::NamedElement::Impl::getP_Name>;
    using Ports =
        internal::Collection<PORTS, internal::placeOf(u"NodeInstance.ports"), &Impl::m_ports, &Storage::m_ports,
                             &BuilderImpl::m_ports, internal::placeOf(u"PortInstance.parent"),
                             &corvane::internal::NamedElement::Impl::getP_Name>;
    using Children =
        internal::Collection<CHILDREN, internal::placeOf(u"NodeInstance.children"), &Impl::m_children,
                             &Storage::m_children, &BuilderImpl::m_children, internal::placeOf(u"NodeInstance.parent"),
                             &corvane::internal::NamedElement::Impl::getP_Name>;
    using Parent =
        internal::Reference<PARENT, internal::placeOf(u"NodeInstance.parent"), &Impl::m_parent, &Storage::m_parent,
                            &BuilderImpl::m_parent, internal::placeOf(u"NodeInstance.children"), &Impl::getChildren>;
    using SpecificationProxy =
        internal::Containment<SPECIFICATION_PROXY, internal::placeOf(u"NodeInstance.specificationProxy"),
                              &Impl::m_specificationProxy, &Storage::m_specificationProxy,
                              &BuilderImpl::m_specificationProxy>;
    using ArchitectureProxy =
        internal::Containment<ARCHITECTURE_PROXY, internal::placeOf(u"NodeInstance.architectureProxy"),
                              &Impl::m_architectureProxy, &Storage::m_architectureProxy,
                              &BuilderImpl::m_architectureProxy>;
    using Table = std::tuple<Connectors, Ports, Children, Parent, SpecificationProxy, ArchitectureProxy>;
    using Derived = std::tuple<internal::Derived<internal::placeOf(u"NodeInstance.specification"),
                                                 &Impl::getSpecification, &Impl::setSpecification>>;
};

CORVANE_BUILDER_CLASS(NodeInstance);

CORVANE_CONSTRAINABLES_CLASS(NodeInstance, Instance::Constrainables, CORVANE_NODE_INSTANCE_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::NodeInstance, corvane::analysis::Instance);
