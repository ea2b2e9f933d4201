#include "corvane/property/PropertyUsage.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "corvane/property/PropertySetUsage.hpp"
#include "corvane/property/ValueTable.hpp"
#include "corvane/services/proxy/ModelIdentifier.hpp"
#include "corvane/services/proxy/ProxyErrors.hpp"

namespace corvane::property {

using MP = MetaPackageCorvane_property;
using services::proxy::ProxySource;

namespace {
constexpr standin::FeatureRef features[] = {
    {PropertyUsage::Impl::INITIAL_VALUE, MP::PROPERTY_USAGE_INITIAL_VALUE},
    {PropertyUsage::Impl::PROPERTY_DEF_PROXY, MP::PROPERTY_USAGE_PROPERTY_DEF_PROXY},
    {PropertyUsage::Impl::PROPERTY_SET, MP::PROPERTY_USAGE_PROPERTY_SET},
    {PropertyUsage::Impl::P_VALUE_TABLE, MP::PROPERTY_USAGE_P_VALUE_TABLE},
    {PropertyUsage::Impl::LAST_DEF_VERSION_SYNCED, MP::PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(PropertyUsage, MetaPackageCorvane_property, MetaPackageCorvane_property::PROPERTY_USAGE)

PropertyUsage PropertyUsage::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<PropertyUsage>(model, uuid);
}

PropertyUsage::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : internal::NamedElement::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
    makeProxyTarget();
}

PropertyUsage::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid)
    : internal::NamedElement::Impl(builder.belowLevel(), uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
    applyPending(builder);
    makeProxyTarget();
}

PropertyUsage::Impl::~Impl() { beginDestruction(); }

// Made with the usage, so that linking to it later never changes the specification model (a link
// made inside an analysis would otherwise send a stray report to its listeners).
void PropertyUsage::Impl::makeProxyTarget()
{
    m_identifiedByProxyTarget = true;
    if (!isProxy()) {
        getProxy();
    }
}

qm::zero::meta::Class PropertyUsage::Impl::getMetaClass() const { return PropertyUsage::metaClass(); }

property::Value PropertyUsage::Impl::getInitialValue() const { return property::Value::from(elementAt(INITIAL_VALUE)); }

void PropertyUsage::Impl::setInitialValue(property::Value const& value) { setContainmentAt(INITIAL_VALUE, value); }

ProxySource PropertyUsage::Impl::getPropertyDefProxy() const { return ProxySource::from(elementAt(PROPERTY_DEF_PROXY)); }

void PropertyUsage::Impl::setPropertyDefProxy(ProxySource const& source) { setContainmentAt(PROPERTY_DEF_PROXY, source); }

PropertyDefinition PropertyUsage::Impl::getPropertyDef() const
{
    ProxySource const source = getPropertyDefProxy();
    if (!source) {
        return PropertyDefinition();
    }
    try {
        return PropertyDefinition::from(source->getTarget());
    } catch (services::proxy::UnresolvedProxyError const&) {
        return PropertyDefinition();
    }
}

void PropertyUsage::Impl::setPropertyDef(PropertyDefinition const& definition)
{
    checkNotProxy("setting a property definition");
    if (!definition) {
        throw standin::SiblingError("a property usage needs a live definition");
    }
    ProxySource const old = getPropertyDefProxy();
    if (old && old->getProxy() && old->getProxy()->getIdentity() == definition->getUUID()) {
        return;
    }
    qm::zero::Transaction transaction = m_model->beginTransaction(false);
    if (old) {
        old->destroy();
    }
    auto const identifier = services::proxy::ModelIdentifier::getModelIdentifier(definition->getModel());
    setPropertyDefProxy(
        ProxySource::createProxySource(definition, This(), identifier.getModelResolver(getModel()), false));
    transaction.commit();
}

PropertySetUsage PropertyUsage::Impl::getPropertySet() const { return PropertySetUsage::from(containerAt(PROPERTY_SET)); }

void PropertyUsage::Impl::setPropertySet(PropertySetUsage const& owner) { setContainerAt(PROPERTY_SET, owner); }

ValueTable PropertyUsage::Impl::getP_ValueTable() const { return ValueTable::from(elementAt(P_VALUE_TABLE)); }

void PropertyUsage::Impl::setP_ValueTable(ValueTable const& table) { setContainmentAt(P_VALUE_TABLE, table); }

boost::uuids::uuid const& PropertyUsage::Impl::getLastDefVersionSynced() const { return uuidAt(LAST_DEF_VERSION_SYNCED); }

void PropertyUsage::Impl::setLastDefVersionSynced(boost::uuids::uuid const& version)
{
    setUuidAt(LAST_DEF_VERSION_SYNCED, version);
}

void PropertyUsage::Impl::cascadeCreation(BuilderImpl& builder)
{
    cascadePending(builder);
    internal::NamedElement::Impl::cascadeCreation(builder.belowLevel());
}

PropertyUsage::Impl::Storage::~Storage() = default;

PropertyUsage::Impl::BuilderImpl::BuilderImpl(internal::NamedElement::Impl::BuilderImpl& below)
    : standin::LevelBuilder(below, PropertyUsage::metaClass())
{
}

PropertyUsage::Impl::BuilderImpl::~BuilderImpl() = default;

PropertyUsage::Builder::Builder(qm::zero::Model const& model) : BuilderBase(model, Impl::FEATURE_COUNT) {}
PropertyUsage::Builder::Builder() : BuilderBase(Impl::FEATURE_COUNT) {}
PropertyUsage::Builder::~Builder() = default;
qm::zero::meta::Class PropertyUsage::Builder::getMetaClass() const { return PropertyUsage::metaClass(); }

} // namespace corvane::property
