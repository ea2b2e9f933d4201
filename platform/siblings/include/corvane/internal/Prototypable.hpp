#pragma once
// The stereotype owner: property sets applied to the element (5 "p_PropertySets") and whether it
// takes stereotypes at all (6 stereotypable, true unless switched off).
#include "corvane/property/PropertyOwner.hpp"

#include <vector>

namespace corvane::property {
class PropertySet;
class PropertySetUsage;
} // namespace corvane::property

namespace corvane::internal {

class Prototypable : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(Prototypable)
};

class Prototypable::Impl : public property::PropertyOwner::Impl {
public:
    static constexpr unsigned long FEATURE_COUNT = 7;
    static constexpr unsigned long P_PROPERTY_SETS = 5;
    static constexpr unsigned long STEREOTYPABLE = 6;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    // The yes/no query that guards stereotype changes.
    bool isStereotypable() const;
    void setStereotypable(bool value);
    std::vector<property::PropertySetUsage> getPropertySets() const;
    // Applies the set in one change: a PropertySetUsage named after the set, with one
    // PropertyUsage per definition (named after it, linked to it, with the definition's default
    // value copied as initial value and its own value table), appended to "p_PropertySets".
    property::PropertySetUsage applyPropertySet(property::PropertySet const& set);

private:
    standin::Fields<standin::FeatureKind::LIST, standin::FeatureKind::BOOLEAN> m_fields;
};

} // namespace corvane::internal
