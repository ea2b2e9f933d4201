#include "corvane/internal/Prototypable.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "corvane/property/PropertySetUsage.hpp"
#include "corvane/property/PropertyUsage.hpp"
#include "corvane/property/ValueTable.hpp"

namespace corvane::internal {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {
    {Prototypable::Impl::P_PROPERTY_SETS, MP::PROTOTYPABLE_P_PROPERTY_SETS},
    {Prototypable::Impl::STEREOTYPABLE, MP::PROTOTYPABLE_STEREOTYPABLE},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(Prototypable, MetaPackageCorvane_property, MetaPackageCorvane_property::PROTOTYPABLE)

Prototypable::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : property::PropertyOwner::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

Prototypable::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class Prototypable::Impl::getMetaClass() const { return Prototypable::metaClass(); }

bool Prototypable::Impl::isStereotypable() const { return flagAt(STEREOTYPABLE); }

void Prototypable::Impl::setStereotypable(bool value) { setFlagAt(STEREOTYPABLE, value); }

std::vector<property::PropertySetUsage> Prototypable::Impl::getPropertySets() const
{
    std::vector<property::PropertySetUsage> out;
    for (qm::zero::ModelElement const& e : listAt(P_PROPERTY_SETS).items()) {
        out.push_back(property::PropertySetUsage::from(e));
    }
    return out;
}

property::PropertySetUsage Prototypable::Impl::applyPropertySet(property::PropertySet const& set)
{
    checkNotProxy("applying a property set");
    if (!set) {
        throw standin::SiblingError("only a live property set can be applied");
    }
    qm::zero::Model const model = getModel();
    qm::zero::Transaction transaction = model->beginTransaction(false);
    property::PropertySetUsage usage = property::PropertySetUsage::create(model);
    usage->setP_Name(set->getP_Name());
    usage->setPropertySetRef(set);
    for (property::PropertyDefinition const& definition : set->getDefinitions()) {
        property::PropertyUsage u = property::PropertyUsage::create(model);
        u->setP_Name(definition->getP_Name());
        u->setPropertyDef(definition);
        if (property::Value const initial = definition->getDefaultValue()) {
            u->setInitialValue(initial->copyInto(model));
        }
        u->setP_ValueTable(property::ValueTable::make(model));
        usage->addUsage(u);
    }
    listAt(P_PROPERTY_SETS).add(usage);
    transaction.commit();
    return usage;
}

} // namespace corvane::internal
