#include "corvane/property/PropertySet.hpp"

#include "MetaPackageCorvane_property.hpp"

namespace corvane::property {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {{PropertySet::Impl::DEFINITIONS, MP::PROPERTY_SET_DEFINITIONS}};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(PropertySet, MetaPackageCorvane_property, MetaPackageCorvane_property::PROPERTY_SET)

PropertySet PropertySet::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<PropertySet>(model, uuid);
}

PropertySet::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : internal::NamedElement::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

PropertySet::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class PropertySet::Impl::getMetaClass() const { return PropertySet::metaClass(); }

std::vector<PropertyDefinition> PropertySet::Impl::getDefinitions() const
{
    std::vector<PropertyDefinition> out;
    for (qm::zero::ModelElement const& e : listAt(DEFINITIONS).items()) {
        out.push_back(PropertyDefinition::from(e));
    }
    return out;
}

PropertyDefinition PropertySet::Impl::addDefinition(std::u16string const& name, std::u16string const& defaultText)
{
    checkNotProxy("adding a definition");
    qm::zero::Transaction transaction = m_model->beginTransaction(false);
    PropertyDefinition definition = PropertyDefinition::create(getModel());
    definition->setP_Name(name);
    property::Value value = property::Value::create(getModel());
    value->setValue(defaultText);
    definition->setDefaultValue(value);
    listAt(DEFINITIONS).add(definition);
    transaction.commit();
    return definition;
}

} // namespace corvane::property
