#include "corvane/property/PropertyDefinition.hpp"

#include "MetaPackageCorvane_property.hpp"

namespace corvane::property {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {
    {PropertyDefinition::Impl::DEFAULT_VALUE, MP::PROPERTY_DEFINITION_DEFAULT_VALUE}};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(PropertyDefinition, MetaPackageCorvane_property,
                                   MetaPackageCorvane_property::PROPERTY_DEFINITION)

PropertyDefinition PropertyDefinition::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<PropertyDefinition>(model, uuid);
}

PropertyDefinition::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : internal::NamedElement::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

PropertyDefinition::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class PropertyDefinition::Impl::getMetaClass() const { return PropertyDefinition::metaClass(); }

property::Value PropertyDefinition::Impl::getDefaultValue() const
{
    return property::Value::from(elementAt(DEFAULT_VALUE));
}

void PropertyDefinition::Impl::setDefaultValue(property::Value const& value) { setContainmentAt(DEFAULT_VALUE, value); }

} // namespace corvane::property
