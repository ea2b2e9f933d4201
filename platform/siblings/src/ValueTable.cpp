#include "corvane/property/ValueTable.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "corvane/property/PropertyUsage.hpp"

namespace corvane::property {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {
    {ValueTable::Impl::ENTRIES, MP::VALUE_TABLE_ENTRIES},
    {ValueTable::Impl::P_PROPERTY_USAGE, MP::VALUE_TABLE_P_PROPERTY_USAGE},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(ValueTable, MetaPackageCorvane_property, MetaPackageCorvane_property::VALUE_TABLE)

ValueTable ValueTable::make(qm::zero::Model const& model) { return standin::createElement<ValueTable>(model, {}); }

ValueTable::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : standin::SiblingImpl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

ValueTable::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class ValueTable::Impl::getMetaClass() const { return ValueTable::metaClass(); }

std::vector<ValueTableEntry> ValueTable::Impl::getEntries() const
{
    std::vector<ValueTableEntry> out;
    for (qm::zero::ModelElement const& e : listAt(ENTRIES).items()) {
        out.push_back(ValueTableEntry::from(e));
    }
    return out;
}

PropertyUsage ValueTable::Impl::getP_PropertyUsage() const { return PropertyUsage::from(containerAt(P_PROPERTY_USAGE)); }

ValueTableEntry ValueTable::Impl::findEntry(qm::zero::ModelElement const& element) const
{
    for (qm::zero::ModelElement const& e : listAt(ENTRIES).items()) {
        ValueTableEntry entry = ValueTableEntry::from(e);
        if (entry && entry->getP_Element() == element) {
            return entry;
        }
    }
    return ValueTableEntry();
}

ValueTableEntry ValueTable::Impl::addEntry(internal::NamedElement const& element, property::Value const& value)
{
    checkNotProxy("adding a value");
    qm::zero::Transaction transaction = m_model->beginTransaction(false);
    ValueTableEntry entry = ValueTableEntry::create(getModel());
    entry->setP_Element(element);
    entry->setP_Value(value);
    listAt(ENTRIES).add(entry);
    transaction.commit();
    return entry;
}

} // namespace corvane::property
