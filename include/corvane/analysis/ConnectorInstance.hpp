#pragma once

// The instance of one connector of the specification in the instance tree. It joins a source port
// instance to a destination port instance (the connector is in the source's `outgoing` and the
// destination's `incoming`), is filed by name in its parent node's `connectors` map (the far end
// of its `parent`), and reaches its connector in the specification through a contained proxy
// source.

#include "corvane/analysis/PortInstance.hpp"

namespace corvane::architecture::model::design {
class BaseConnector;
}

namespace corvane::analysis {

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_CONNECTOR_INSTANCE_QUERYABLE(F, X)                                        \
    F(X, Relation, source, PortInstance, Source)                                          \
    F(X, Relation, dest, PortInstance, Dest)                                              \
    F(X, Relation, parent, NodeInstance, Parent)                                          \
    F(X, Relation, specificationProxy, services::proxy::ProxySource, SpecificationProxy)

class ConnectorInstance : public internal::ElementHandle<ConnectorInstance, Instance> {
public:
    CORVANE_HANDLE_DECLARATIONS(ConnectorInstance);

    CORVANE_CONNECTOR_INSTANCE_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, ConnectorInstance)
};

class ConnectorInstance::Impl : public internal::ElementBase<ConnectorInstance::Impl, Instance::Impl> {
public:
    using Handle = ConnectorInstance;
    using ProxySource = services::proxy::ProxySource;
    enum Feature : unsigned long { SOURCE = 9, DEST, PARENT, SPECIFICATION_PROXY, FEATURE_COUNT };

    CORVANE_ELEMENT_DECLARATIONS(Instance::Impl::BuilderBase<B>);

    // The ends: setting one takes the connector out of the old port's `outgoing` (`incoming`) and
    // appends it to the new port's, in one transaction.
    PortInstance getSource() const;
    void basicSetSource(PortInstance const& port);
    void setSource(PortInstance const& port);
    PortInstance getDest() const;
    void basicSetDest(PortInstance const& port);
    void setDest(PortInstance const& port);

    NodeInstance getParent() const;
    bool hasParent() const;
    void basicSetParent(NodeInstance const& parent);
    // Moves the connector between two nodes' `connectors`; a node that files another connector
    // under this connector's name refuses it with "UniquenessConstraint".
    void setParent(NodeInstance const& parent);

    CORVANE_CONTAINMENT_ACCESSORS(ProxySource, SpecificationProxy);

    // Re-keys the connector in its parent's `connectors` (and, through Instance, in its model's
    // `instances`); a connector of the new name there refuses it with "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;

    // The specification link (the derived feature `specification`), written with the links.
    architecture::model::design::BaseConnector getSpecification() const;
    void setSpecification(architecture::model::design::BaseConnector const& connector);


    PortInstance m_source;
    PortInstance m_dest;
    NodeInstance m_parent;
    ProxySource m_specificationProxy;
};

class ConnectorInstance::Impl::Storage : public internal::StorageBase<ConnectorInstance::Impl, Instance::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    PortInstance m_source;
    PortInstance m_dest;
    NodeInstance m_parent;
    ProxySource m_specificationProxy;
};

class ConnectorInstance::Impl::BuilderImpl : public internal::PendingLevel<Instance::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetSource(PortInstance const& port) { m_source = port; }
    void doSetDest(PortInstance const& port) { m_dest = port; }
    void doSetParent(NodeInstance const& parent) { m_parent = parent; }
    void doSetSpecificationProxy(internal::SubBuilder builder) { m_specificationProxy = std::move(builder); }
    ProxySource getSpecificationProxy() const;
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    PortInstance m_source;
    PortInstance m_dest;
    NodeInstance m_parent;
    internal::SubBuilder m_specificationProxy;
};

CORVANE_BUILDER_CLASS(ConnectorInstance);

CORVANE_CONSTRAINABLES_CLASS(ConnectorInstance, Instance::Constrainables, CORVANE_CONNECTOR_INSTANCE_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::ConnectorInstance, corvane::analysis::Instance);
