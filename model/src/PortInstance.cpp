#include "corvane/analysis/PortInstance.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/internal/SpecificationLinks.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/architecture/model/design/Port.hpp>

namespace corvane::analysis {

using namespace internal;
using services::proxy::ProxySource;
using architecture::model::core::PortAction;

// The feature table (here, not in the header: the sequences' far end is the connector class,
// whose header includes this one).
struct PortInstance::Impl::Features {
    using Action =
        Attribute<ACTION, placeOf(u"PortInstance.Action"), &Impl::m_action, &Storage::m_action, &BuilderImpl::m_action>;
    using Outgoing = Collection<OUTGOING, placeOf(u"PortInstance.outgoing"), &Impl::m_outgoing, &Storage::m_outgoing,
                                &BuilderImpl::m_outgoing, placeOf(u"ConnectorInstance.source")>;
    using Incoming = Collection<INCOMING, placeOf(u"PortInstance.incoming"), &Impl::m_incoming, &Storage::m_incoming,
                                &BuilderImpl::m_incoming, placeOf(u"ConnectorInstance.dest")>;
    using Parent = Reference<PARENT, placeOf(u"PortInstance.parent"), &Impl::m_parent, &Storage::m_parent,
                             &BuilderImpl::m_parent, placeOf(u"NodeInstance.ports"), &NodeInstance::Impl::getPorts>;
    using SpecificationProxy =
        Containment<SPECIFICATION_PROXY, placeOf(u"PortInstance.specificationProxy"), &Impl::m_specificationProxy,
                    &Storage::m_specificationProxy, &BuilderImpl::m_specificationProxy>;
    using Table = std::tuple<Action, Outgoing, Incoming, Parent, SpecificationProxy>;
    using Derived = std::tuple<
        internal::Derived<placeOf(u"PortInstance.specification"), &Impl::getSpecification, &Impl::setSpecification>>;
};

using F = PortInstance::Impl::Features;

// --- handle ---

CORVANE_CREATE_DEFINITION(PortInstance)

CORVANE_PORT_INSTANCE_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, PortInstance)

// --- the element ---

CORVANE_ELEMENT_CONSTRUCTORS(PortInstance)

void PortInstance::Impl::setAction(PortAction const& action) { setAttribute<F::Action>(*this, action); }

NodeInstance PortInstance::Impl::getParent() const { return resolvedReference<F::Parent>(*this); }
bool PortInstance::Impl::hasParent() const { return static_cast<bool>(m_parent); }
void PortInstance::Impl::basicSetParent(NodeInstance const& parent) { basicSet<F::Parent>(*this, parent); }
void PortInstance::Impl::setParent(NodeInstance const& parent) { setReference<F::Parent>(*this, parent); }

CORVANE_DEFINE_CONTAINMENT_ACCESSORS(PortInstance, ProxySource, SpecificationProxy, SpecificationProxy)

CORVANE_DEFINE_COLLECTION_ACCESSORS(PortInstance, ConnectorSequence, Outgoing, Outgoing)
CORVANE_DEFINE_COLLECTION_ACCESSORS(PortInstance, ConnectorSequence, Incoming, Incoming)

void PortInstance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { Instance::Impl::setP_Name(name); });
}

architecture::model::design::Port PortInstance::Impl::getSpecification() const {
    return linkedElement<architecture::model::design::Port, F::SpecificationProxy>(*this, OnLogicError::NULL_HANDLE);
}
void PortInstance::Impl::setSpecification(architecture::model::design::Port const& target) {
    linkThrough<F::SpecificationProxy>(*this, target, identityOf(target));
}

// --- builder ---

CORVANE_BUILDER_DEFINITIONS(PortInstance)

PortAction PortInstance::Impl::BuilderImpl::getAction() const { return pendingValue<F::Action>(*this); }
ProxySource PortInstance::Impl::BuilderImpl::getSpecificationProxy() const {
    return createPendingChild<F::SpecificationProxy>(*this);
}
void PortInstance::Impl::BuilderImpl::doAddOutgoing(ConnectorInstance const& connector) {
    m_outgoing.push_back(connector);
}
void PortInstance::Impl::BuilderImpl::doAddIncoming(ConnectorInstance const& connector) {
    m_incoming.push_back(connector);
}
void PortInstance::Impl::BuilderImpl::doClearOutgoing() { m_outgoing.clear(); }
void PortInstance::Impl::BuilderImpl::doClearIncoming() { m_incoming.clear(); }

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(PortInstance, Instance::Constrainables, CORVANE_PORT_INSTANCE_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::PortInstance, corvane::analysis::Instance);
