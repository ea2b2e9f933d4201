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

// Setting an end takes the connector out of the old port's `outgoing` (`incoming`) and appends it
// to the new port's, in one transaction. Setting `parent` moves the connector between two nodes'
// `connectors`; a node that files another connector under this connector's name refuses it with
// "UniquenessConstraint".
#define CORVANE_CONNECTOR_INSTANCE_FEATURES(F, X)                                                              \
    F(X, SOURCE, Reference, source, Source, PortInstance, QUERY, STD, internal::placeOf(u"PortInstance.outgoing")) \
    F(X, DEST, Reference, dest, Dest, PortInstance, QUERY, STD, internal::placeOf(u"PortInstance.incoming"))     \
    F(X, PARENT, Reference, parent, Parent, NodeInstance, QUERY, HAS, internal::placeOf(u"NodeInstance.connectors"), \
      &NodeInstance::Impl::getConnectors)                                                                       \
    F(X, SPECIFICATION_PROXY, Containment, specificationProxy, SpecificationProxy, services::proxy::ProxySource,   \
      QUERY, STD)

class ConnectorInstance : public internal::ElementHandle<ConnectorInstance, Instance> {
public:
    CORVANE_HANDLE_OF(ConnectorInstance, CORVANE_CONNECTOR_INSTANCE_FEATURES);
};

class ConnectorInstance::Impl : public internal::ElementBase<ConnectorInstance::Impl, Instance::Impl> {
public:
    using Handle = ConnectorInstance;
    using ProxySource = services::proxy::ProxySource;

    CORVANE_ELEMENT_DECLARATIONS(Instance::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_CONNECTOR_INSTANCE_FEATURES, ConnectorInstance)

    // Re-keys the connector in its parent's `connectors` (and, through Instance, in its model's
    // `instances`); a connector of the new name there refuses it with "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;

    // The specification link (the derived feature `specification`), written with the links.
    architecture::model::design::BaseConnector getSpecification() const;
    void setSpecification(architecture::model::design::BaseConnector const& connector);
};

CORVANE_STORAGE_CLASS(ConnectorInstance, Instance::Impl::Storage, CORVANE_CONNECTOR_INSTANCE_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(ConnectorInstance, Instance::Impl::BuilderImpl, CORVANE_CONNECTOR_INSTANCE_FEATURES);
CORVANE_BUILDER_CLASS(ConnectorInstance);
CORVANE_CONSTRAINABLES_OF(ConnectorInstance, Instance::Constrainables, CORVANE_CONNECTOR_INSTANCE_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::ConnectorInstance, corvane::analysis::Instance);
