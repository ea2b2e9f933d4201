#include "corvane/property/ValueTableEntry.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "corvane/property/ValueTable.hpp"

namespace corvane::property {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {
    {ValueTableEntry::Impl::P_TABLE, MP::VALUE_TABLE_ENTRY_P_TABLE},
    {ValueTableEntry::Impl::P_ELEMENT, MP::VALUE_TABLE_ENTRY_P_ELEMENT},
    {ValueTableEntry::Impl::P_VALUE, MP::VALUE_TABLE_ENTRY_P_VALUE},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(ValueTableEntry, MetaPackageCorvane_property,
                                   MetaPackageCorvane_property::VALUE_TABLE_ENTRY)

ValueTableEntry ValueTableEntry::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<ValueTableEntry>(model, uuid);
}

ValueTableEntry::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : standin::SiblingImpl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

ValueTableEntry::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class ValueTableEntry::Impl::getMetaClass() const { return ValueTableEntry::metaClass(); }

ValueTable ValueTableEntry::Impl::getP_Table() const { return ValueTable::from(containerAt(P_TABLE)); }
void ValueTableEntry::Impl::setP_Table(ValueTable const& table) { setContainerAt(P_TABLE, table); }
qm::zero::ModelElement ValueTableEntry::Impl::getP_Element() const { return elementAt(P_ELEMENT); }
void ValueTableEntry::Impl::setP_Element(internal::NamedElement const& element) { setReferenceAt(P_ELEMENT, element); }
property::Value ValueTableEntry::Impl::getP_Value() const { return property::Value::from(elementAt(P_VALUE)); }
void ValueTableEntry::Impl::setP_Value(property::Value const& value) { setContainmentAt(P_VALUE, value); }

} // namespace corvane::property
