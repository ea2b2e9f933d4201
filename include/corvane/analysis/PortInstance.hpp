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

// The connector sequences are never resolved by their getters ("CannotModifyProxy" on a proxy
// port); they change when a connector sets this port as its `source` or `dest`. Setting `parent`
// moves the port between two nodes' `ports` in one transaction; a node that files another port
// under this port's name refuses it with "UniquenessConstraint".
#define CORVANE_PORT_INSTANCE_FEATURES(F, X)                                                                  \
    F(X, ACTION, Attribute, action, Action, architecture::model::core::PortAction, QUERY, GET_SET)            \
    F(X, OUTGOING, Sequence, outgoing, Outgoing, ConnectorInstance, QUERY, STD,                               \
      internal::placeOf(u"ConnectorInstance.source"))                                                         \
    F(X, INCOMING, Sequence, incoming, Incoming, ConnectorInstance, QUERY, STD,                               \
      internal::placeOf(u"ConnectorInstance.dest"))                                                           \
    F(X, PARENT, Reference, parent, Parent, NodeInstance, QUERY, HAS, internal::placeOf(u"NodeInstance.ports"), \
      &NodeInstance::Impl::getPorts)                                                                          \
    F(X, SPECIFICATION_PROXY, Containment, specificationProxy, SpecificationProxy, services::proxy::ProxySource, \
      QUERY, STD)

class PortInstance : public internal::ElementHandle<PortInstance, Instance> {
public:
    CORVANE_HANDLE_OF(PortInstance, CORVANE_PORT_INSTANCE_FEATURES);
};

class PortInstance::Impl : public internal::ElementBase<PortInstance::Impl, Instance::Impl> {
public:
    using Handle = PortInstance;
    using PortAction = architecture::model::core::PortAction;
    using ProxySource = services::proxy::ProxySource;
    using ConnectorSequence = qm::zero::ElementSequence<ConnectorInstance>;

    CORVANE_ELEMENT_DECLARATIONS(Instance::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_PORT_INSTANCE_FEATURES, PortInstance)

    // Re-keys the port in its parent's `ports` (and, through Instance, in its model's
    // `instances`); a port of the new name there refuses it with "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;

    // The specification link (the derived feature `specification`), written with the links.
    architecture::model::design::Port getSpecification() const;
    void setSpecification(architecture::model::design::Port const& port);
};

CORVANE_STORAGE_CLASS(PortInstance, Instance::Impl::Storage, CORVANE_PORT_INSTANCE_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(PortInstance, Instance::Impl::BuilderImpl, CORVANE_PORT_INSTANCE_FEATURES);
CORVANE_BUILDER_CLASS(PortInstance);
CORVANE_CONSTRAINABLES_OF(PortInstance, Instance::Constrainables, CORVANE_PORT_INSTANCE_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::PortInstance, corvane::analysis::Instance);
