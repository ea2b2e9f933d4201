#pragma once
// The values of one property usage, one entry per element that has a value (1 entries, contained,
// in order; 2 p_PropertyUsage, the usage that contains the table).
#include "corvane/property/ValueTableEntry.hpp"

#include <vector>

namespace corvane::property {

class PropertyUsage;

class ValueTable : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(ValueTable)
    // A new, empty table in the model.
    static ValueTable make(qm::zero::Model const& model);
};

class ValueTable::Impl : public standin::SiblingImpl {
public:
    static constexpr unsigned long FEATURE_COUNT = 3;
    static constexpr unsigned long ENTRIES = 1;
    static constexpr unsigned long P_PROPERTY_USAGE = 2;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    std::vector<ValueTableEntry> getEntries() const;
    PropertyUsage getP_PropertyUsage() const;
    // The first entry of the element, or an empty handle.
    ValueTableEntry findEntry(qm::zero::ModelElement const& element) const;
    // A new entry for the element holding the value, appended in one change.
    ValueTableEntry addEntry(internal::NamedElement const& element, property::Value const& value);

private:
    standin::Fields<standin::FeatureKind::LIST, standin::FeatureKind::CONTAINER> m_fields;
};

} // namespace corvane::property
