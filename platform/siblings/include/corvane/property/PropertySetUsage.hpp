#pragma once
// A property set applied to an element: named after the set (5 propertySetRef, a reference to the
// set; 6 usages, the contained property usages in order).
#include "corvane/property/PropertySet.hpp"

#include <vector>

namespace corvane::property {

class PropertyUsage;

class PropertySetUsage : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(PropertySetUsage)
    static PropertySetUsage create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class PropertySetUsage::Impl : public internal::NamedElement::Impl {
public:
    static constexpr unsigned long FEATURE_COUNT = 7;
    static constexpr unsigned long PROPERTY_SET_REF = 5;
    static constexpr unsigned long USAGES = 6;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    PropertySet getPropertySetRef() const;
    void setPropertySetRef(PropertySet const& set);
    std::vector<PropertyUsage> getUsages() const;
    void addUsage(PropertyUsage const& usage);
    // The usage with that name, or an empty handle.
    PropertyUsage findUsage(std::u16string const& name) const;

private:
    standin::Fields<standin::FeatureKind::REFERENCE, standin::FeatureKind::LIST> m_fields;
};

} // namespace corvane::property
