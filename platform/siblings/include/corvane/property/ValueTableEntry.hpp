/*
 * Declares the entry that ties one element to its value within a table.
 */
#pragma once
// The value one element has for a property usage (1 p_Table, the containing table; 2 p_Element,
// the element; 3 p_Value, the contained Value).
#include "corvane/internal/NamedElement.hpp"
#include "corvane/property/Value.hpp"

namespace corvane::property {

// Declared only, because ValueTable.hpp includes this header and including it back would form a
// cycle.
class ValueTable;

class ValueTableEntry : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(ValueTableEntry)
    static ValueTableEntry create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class ValueTableEntry::Impl : public standin::SiblingImpl {
public:
    static constexpr unsigned long FEATURE_COUNT = 4;
    static constexpr unsigned long P_TABLE = 1;
    static constexpr unsigned long P_ELEMENT = 2;
    static constexpr unsigned long P_VALUE = 3;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    ValueTable getP_Table() const;
    void setP_Table(ValueTable const& table);
    // Returns the general handle although the setter takes a NamedElement, so callers needing the
    // named interface must convert it.
    qm::zero::ModelElement getP_Element() const;
    void setP_Element(internal::NamedElement const& element);
    property::Value getP_Value() const;
    void setP_Value(property::Value const& value);

private:
    // Slots follow indices 1 to 3: the table contains the entry, the element is merely referenced,
    // and the value is owned by the entry.
    standin::Fields<standin::FeatureKind::CONTAINER, standin::FeatureKind::REFERENCE, standin::FeatureKind::CONTAINMENT> m_fields;
};

} // namespace corvane::property
