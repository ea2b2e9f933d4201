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

// Setting `parent` moves the node between two parents' `children` in one transaction; a parent
// that files another node under this node's name refuses it with "UniquenessConstraint".
#define CORVANE_NODE_INSTANCE_FEATURES(F, X)                                                                  \
    F(X, CONNECTORS, SeldomMap, connectors, Connectors, ConnectorInstance, QUERY, STD,                        \
      internal::placeOf(u"ConnectorInstance.parent"), &corvane::internal::NamedElement::Impl::getP_Name)      \
    F(X, PORTS, Map, ports, Ports, PortInstance, QUERY, STD, internal::placeOf(u"PortInstance.parent"),       \
      &corvane::internal::NamedElement::Impl::getP_Name)                                                      \
    F(X, CHILDREN, SeldomMap, children, Children, NodeInstance, QUERY, STD, internal::placeOf(u"NodeInstance.parent"), \
      &corvane::internal::NamedElement::Impl::getP_Name)                                                      \
    F(X, PARENT, Reference, parent, Parent, NodeInstance, QUERY, HAS, internal::placeOf(u"NodeInstance.children"), \
      &Impl::getChildren)                                                                                     \
    F(X, SPECIFICATION_PROXY, Containment, specificationProxy, SpecificationProxy, services::proxy::ProxySource, \
      QUERY, STD)                                                                                             \
    F(X, ARCHITECTURE_PROXY, Containment, architectureProxy, ArchitectureProxy, services::proxy::ProxySource,  \
      QUERY, STD)

class NodeInstance : public internal::ElementHandle<NodeInstance, Instance> {
public:
    CORVANE_HANDLE_OF(NodeInstance, CORVANE_NODE_INSTANCE_FEATURES);
};

class NodeInstance::Impl : public internal::ElementBase<NodeInstance::Impl, Instance::Impl> {
public:
    using Handle = NodeInstance;
    using ProxySource = services::proxy::ProxySource;
    using ConnectorMap = qm::zero::ElementMap<std::u16string, ConnectorInstance>;
    using PortMap = qm::zero::ElementMap<std::u16string, PortInstance>;
    using ChildMap = qm::zero::ElementMap<std::u16string, NodeInstance>;

    CORVANE_ELEMENT_DECLARATIONS(Instance::Impl::BuilderBase<B>);
    // connectors and children are seldom (only the nodes of architectures hold either, the leaves
    // of a tree neither): they take the last slots of Instance's block.
    CORVANE_FEATURE_MEMBERS(CORVANE_NODE_INSTANCE_FEATURES, NodeInstance)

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
};

CORVANE_STORAGE_CLASS(NodeInstance, Instance::Impl::Storage, CORVANE_NODE_INSTANCE_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(NodeInstance, Instance::Impl::BuilderImpl, CORVANE_NODE_INSTANCE_FEATURES);

// The feature table: one row per own stored feature, in feature order.
struct NodeInstance::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_NODE_INSTANCE_FEATURES, NodeInstance)
    using Derived = std::tuple<internal::Derived<internal::placeOf(u"NodeInstance.specification"),
                                                 &Impl::getSpecification, &Impl::setSpecification>>;
};

CORVANE_BUILDER_CLASS(NodeInstance);
CORVANE_CONSTRAINABLES_OF(NodeInstance, Instance::Constrainables, CORVANE_NODE_INSTANCE_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::NodeInstance, corvane::analysis::Instance);
