/*
 * Declares the handle and implementation of a model element that adds one contained value, its
 * default, to what a named element stores.
 */
#pragma once
// One property of a property set, with its default value (5 defaultValue, contained).
#include "corvane/internal/NamedElement.hpp"
#include "corvane/property/Value.hpp"

namespace corvane::property {

class PropertyDefinition : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(PropertyDefinition)
    static PropertyDefinition create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class PropertyDefinition::Impl : public internal::NamedElement::Impl {
public:
    // Indices run on from the inherited levels: 0 to 4 lie below, this level adds 5, and the total
    // is 6.
    static constexpr unsigned long FEATURE_COUNT = 6;
    static constexpr unsigned long DEFAULT_VALUE = 5;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    property::Value getDefaultValue() const;
    void setDefaultValue(property::Value const& value);

private:
    // One slot, holding feature 5.
    standin::Fields<standin::FeatureKind::CONTAINMENT> m_fields;
};

} // namespace corvane::property
