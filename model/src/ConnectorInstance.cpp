#include "corvane/analysis/ConnectorInstance.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/internal/SpecificationLinks.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/architecture/model/design/BaseConnector.hpp>

namespace corvane::analysis {

using namespace internal;
using services::proxy::ProxySource;

struct ConnectorInstance::Impl::Features {
    using Source = Reference<SOURCE, placeOf(u"ConnectorInstance.source"), &Impl::m_source, &Storage::m_source,
                             &BuilderImpl::m_source, placeOf(u"PortInstance.outgoing")>;
    using Dest = Reference<DEST, placeOf(u"ConnectorInstance.dest"), &Impl::m_dest, &Storage::m_dest,
                           &BuilderImpl::m_dest, placeOf(u"PortInstance.incoming")>;
    using Parent =
        Reference<PARENT, placeOf(u"ConnectorInstance.parent"), &Impl::m_parent, &Storage::m_parent,
                  &BuilderImpl::m_parent, placeOf(u"NodeInstance.connectors"), &NodeInstance::Impl::getConnectors>;
    using SpecificationProxy =
        Containment<SPECIFICATION_PROXY, placeOf(u"ConnectorInstance.specificationProxy"), &Impl::m_specificationProxy,
                    &Storage::m_specificationProxy, &BuilderImpl::m_specificationProxy>;
    using Table = std::tuple<Source, Dest, Parent, SpecificationProxy>;
    using Derived = std::tuple<internal::Derived<placeOf(u"ConnectorInstance.specification"), &Impl::getSpecification,
                                                 &Impl::setSpecification>>;
};

using F = ConnectorInstance::Impl::Features;

// --- handle ---

CORVANE_CREATE_DEFINITION(ConnectorInstance)

CORVANE_CONNECTOR_INSTANCE_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, ConnectorInstance)

// --- the element ---

ConnectorInstance::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

// The pending ends and parent go through their full setters once the connector is made, so the
// ports and the node list it when the builder returns it.
ConnectorInstance::Impl::Impl(BuilderImpl& level, boost::uuids::uuid const& uuid) : ElementBase(level.previous(), uuid) {
    constructFields(level);
}

ConnectorInstance::Impl::~Impl() { markDeleting(); }

PortInstance ConnectorInstance::Impl::getSource() const { return resolvedReference<F::Source>(*this); }
void ConnectorInstance::Impl::basicSetSource(PortInstance const& port) { basicSet<F::Source>(*this, port); }
void ConnectorInstance::Impl::setSource(PortInstance const& port) { setReference<F::Source>(*this, port); }
PortInstance ConnectorInstance::Impl::getDest() const { return resolvedReference<F::Dest>(*this); }
void ConnectorInstance::Impl::basicSetDest(PortInstance const& port) { basicSet<F::Dest>(*this, port); }
void ConnectorInstance::Impl::setDest(PortInstance const& port) { setReference<F::Dest>(*this, port); }

NodeInstance ConnectorInstance::Impl::getParent() const { return resolvedReference<F::Parent>(*this); }
bool ConnectorInstance::Impl::hasParent() const { return static_cast<bool>(m_parent); }
void ConnectorInstance::Impl::basicSetParent(NodeInstance const& parent) { basicSet<F::Parent>(*this, parent); }
void ConnectorInstance::Impl::setParent(NodeInstance const& parent) { setReference<F::Parent>(*this, parent); }

CORVANE_DEFINE_CONTAINMENT_ACCESSORS(ConnectorInstance, ProxySource, SpecificationProxy, SpecificationProxy)

void ConnectorInstance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { Instance::Impl::setP_Name(name); });
}

architecture::model::design::BaseConnector ConnectorInstance::Impl::getSpecification() const {
    return linkedElement<architecture::model::design::BaseConnector, F::SpecificationProxy>(*this, OnLogicError::NULL_HANDLE);
}
void ConnectorInstance::Impl::setSpecification(architecture::model::design::BaseConnector const& target) {
    linkThrough<F::SpecificationProxy>(*this, target, identityOf(target));
}

// --- builder ---

CORVANE_BUILDER_DEFINITIONS(ConnectorInstance)

ProxySource ConnectorInstance::Impl::BuilderImpl::getSpecificationProxy() const {
    return createPendingChild<F::SpecificationProxy>(*this);
}

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(ConnectorInstance, Instance::Constrainables, CORVANE_CONNECTOR_INSTANCE_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::ConnectorInstance, corvane::analysis::Instance);
