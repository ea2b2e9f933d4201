#pragma once

// The instance of one port of a component in the instance tree. It is filed by name in its parent
// node's `ports` map (the far end of its `parent`), records the port's `Action`, lists the
// connector instances that leave it (`outgoing`) and arrive at it (`incoming`), the far ends of
// their `source` and `dest`, and reaches its port in the specification through a contained proxy
// source.

#include "corvane/analysis/NodeInstance.hpp"

#include <corvane/architecture/model/core/PortAction.hpp>
#include <corvane/services/proxy/ProxySource.hpp>
#include <qm/zero/ElementSequence.hpp>

namespace corvane::architecture::model::design {
class Port;
}

namespace corvane::analysis {

class ConnectorInstance;

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_PORT_INSTANCE_QUERYABLE(F, X)                                             \
    F(X, Attribute, action, architecture::model::core::PortAction, Action)                \
    F(X, Relation, parent, NodeInstance, Parent)                                          \
    F(X, Relation, specificationProxy, services::proxy::ProxySource, SpecificationProxy)  \
    F(X, Relation, outgoing, ConnectorInstance, Outgoing)                                 \
    F(X, Relation, incoming, ConnectorInstance, Incoming)

class PortInstance : public internal::ElementHandle<PortInstance, Instance> {
public:
    CORVANE_HANDLE_DECLARATIONS(PortInstance);

    CORVANE_PORT_INSTANCE_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, PortInstance)
};

class PortInstance::Impl : public internal::ElementBase<PortInstance::Impl, Instance::Impl> {
public:
    using Handle = PortInstance;
    using PortAction = architecture::model::core::PortAction;
    using ProxySource = services::proxy::ProxySource;
    using ConnectorSequence = qm::zero::ElementSequence<ConnectorInstance>;
    enum Feature : unsigned long { ACTION = 9, OUTGOING, INCOMING, PARENT, SPECIFICATION_PROXY, FEATURE_COUNT };

    CORVANE_ELEMENT_DECLARATIONS(Instance::Impl::BuilderBase<B>);

    PortAction const& getAction() const noexcept { return m_action; }
    void setAction(PortAction const& action);

    NodeInstance getParent() const;
    bool hasParent() const;
    void basicSetParent(NodeInstance const& parent);
    // Moves the port between two nodes' `ports` in one transaction; a node that files another
    // port under this port's name refuses it with "UniquenessConstraint".
    void setParent(NodeInstance const& parent);

    CORVANE_CONTAINMENT_ACCESSORS(ProxySource, SpecificationProxy);

    // The connector sequences, never resolved here ("CannotModifyProxy" on a proxy port); they
    // change when a connector sets this port as its `source` or `dest`.
    CORVANE_COLLECTION_ACCESSORS(ConnectorSequence, Outgoing);
    CORVANE_COLLECTION_ACCESSORS(ConnectorSequence, Incoming);

    // Re-keys the port in its parent's `ports` (and, through Instance, in its model's
    // `instances`); a port of the new name there refuses it with "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;

    // The specification link (the derived feature `specification`), written with the links.
    architecture::model::design::Port getSpecification() const;
    void setSpecification(architecture::model::design::Port const& port);


    // Fields: the single features, then the sequences.
    PortAction m_action{};
    NodeInstance m_parent;
    ProxySource m_specificationProxy;
    std::unique_ptr<ConnectorSequence> m_outgoing;
    std::unique_ptr<ConnectorSequence> m_incoming;
};

class PortInstance::Impl::Storage : public internal::StorageBase<PortInstance::Impl, Instance::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    PortAction m_action{};
    NodeInstance m_parent;
    ProxySource m_specificationProxy;
    internal::SavedSlot<ConnectorSequence> m_outgoing;
    internal::SavedSlot<ConnectorSequence> m_incoming;
};

class PortInstance::Impl::BuilderImpl : public internal::PendingLevel<Instance::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetAction(PortAction const& action) { m_action = action; }
    PortAction getAction() const;
    void doSetParent(NodeInstance const& parent) { m_parent = parent; }
    void doSetSpecificationProxy(internal::SubBuilder builder) { m_specificationProxy = std::move(builder); }
    ProxySource getSpecificationProxy() const;
    void doAddOutgoing(ConnectorInstance const& connector);
    void doAddIncoming(ConnectorInstance const& connector);
    void doClearOutgoing();
    void doClearIncoming();
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    PortAction m_action{};
    NodeInstance m_parent;
    internal::SubBuilder m_specificationProxy;
    std::vector<ConnectorInstance> m_outgoing;
    std::vector<ConnectorInstance> m_incoming;
};

CORVANE_BUILDER_CLASS(PortInstance);

CORVANE_CONSTRAINABLES_CLASS(PortInstance, Instance::Constrainables, CORVANE_PORT_INSTANCE_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::PortInstance, corvane::analysis::Instance);
