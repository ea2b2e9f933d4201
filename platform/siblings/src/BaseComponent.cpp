#include "corvane/architecture/model/design/BaseComponent.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"
#include "corvane/architecture/model/design/ComponentPort.hpp"
#include "corvane/services/proxy/ModelIdentifier.hpp"
#include "corvane/services/proxy/ProxyErrors.hpp"

namespace corvane::architecture::model::design {

using MP = MetaPackageCorvane_architecture_model;
using services::proxy::ProxySource;

namespace {
constexpr standin::FeatureRef features[] = {
    {BaseComponent::Impl::P_COMPONENT_PORTS, MP::BASE_COMPONENT_P_COMPONENT_PORTS},
    {BaseComponent::Impl::P_ARCHITECTURE_PROXY, MP::BASE_COMPONENT_P_ARCHITECTURE_PROXY},
    {BaseComponent::Impl::OWNED_ARCHITECTURE, MP::BASE_COMPONENT_OWNED_ARCHITECTURE},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(BaseComponent, MetaPackageCorvane_architecture_model,
                                   MetaPackageCorvane_architecture_model::BASE_COMPONENT)

BaseComponent::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : internal::Prototypable::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

BaseComponent::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class BaseComponent::Impl::getMetaClass() const { return BaseComponent::metaClass(); }

Architecture BaseComponent::Impl::getContainingArchitecture() const
{
    if (containmentFeature() == MP::getInstance()->getProperty(MP::ARCHITECTURE_P_COMPONENTS)) {
        return Architecture::from(container());
    }
    return Architecture();
}

Architecture BaseComponent::Impl::getArchitecture() const
{
    if (Architecture owned = getOwnedArchitecture()) {
        return owned;
    }
    ProxySource const source = getP_ArchitectureProxy();
    if (!source) {
        return Architecture();
    }
    try {
        return Architecture::from(source->getTarget());
    } catch (services::proxy::UnresolvedProxyError const&) {
        return Architecture();
    }
}

void BaseComponent::Impl::setArchitecture(Architecture const& architecture)
{
    checkNotProxy("setting an architecture");
    if (!architecture) {
        throw standin::SiblingError("a component's architecture must be a live architecture");
    }
    ProxySource const old = getP_ArchitectureProxy();
    if (old && old->getProxy() && old->getProxy()->getIdentity() == architecture->getUUID()) {
        return;
    }
    qm::zero::Transaction transaction = m_model->beginTransaction(false);
    if (old) {
        old->destroy();
    }
    auto const identifier = services::proxy::ModelIdentifier::getModelIdentifier(architecture->getModel());
    setP_ArchitectureProxy(ProxySource::createProxySource(architecture, qm::zero::ModelElement(this),
                                                          identifier.getModelResolver(getModel()), false));
    transaction.commit();
}

ProxySource BaseComponent::Impl::getP_ArchitectureProxy() const
{
    return ProxySource::from(elementAt(P_ARCHITECTURE_PROXY));
}

void BaseComponent::Impl::setP_ArchitectureProxy(ProxySource const& source)
{
    setContainmentAt(P_ARCHITECTURE_PROXY, source);
}

Architecture BaseComponent::Impl::getOwnedArchitecture() const { return Architecture::from(elementAt(OWNED_ARCHITECTURE)); }

Architecture BaseComponent::Impl::createOwnedArchitecture(std::u16string const& name)
{
    checkNotProxy("adding an architecture");
    qm::zero::Transaction transaction = m_model->beginTransaction(false);
    Architecture architecture = Architecture::create(getModel());
    architecture->setP_Name(name);
    setContainmentAt(OWNED_ARCHITECTURE, architecture);
    transaction.commit();
    return architecture;
}

std::vector<ComponentPort> BaseComponent::Impl::getPorts() const
{
    std::vector<ComponentPort> out;
    for (qm::zero::ModelElement const& e : listAt(P_COMPONENT_PORTS).items()) {
        out.push_back(ComponentPort::from(e));
    }
    return out;
}

ComponentPort BaseComponent::Impl::addPort(std::u16string const& name, ArchitecturePort const& architecturePort)
{
    checkNotProxy("adding a port");
    qm::zero::Transaction transaction = m_model->beginTransaction(false);
    ComponentPort port = ComponentPort::create(getModel());
    port->setP_Name(name);
    port->setArchitecturePort(architecturePort);
    listAt(P_COMPONENT_PORTS).add(port);
    transaction.commit();
    return port;
}

} // namespace corvane::architecture::model::design
