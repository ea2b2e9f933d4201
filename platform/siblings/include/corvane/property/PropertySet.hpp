#pragma once
// A named set of property definitions (5 definitions, contained, in order).
#include "corvane/property/PropertyDefinition.hpp"

#include <vector>

namespace corvane::property {

class PropertySet : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(PropertySet)
    static PropertySet create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class PropertySet::Impl : public internal::NamedElement::Impl {
public:
    static constexpr unsigned long FEATURE_COUNT = 6;
    static constexpr unsigned long DEFINITIONS = 5;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    std::vector<PropertyDefinition> getDefinitions() const;
    // A new definition named name, with a default value holding text, added in one change.
    PropertyDefinition addDefinition(std::u16string const& name, std::u16string const& defaultText = {});

private:
    standin::Fields<standin::FeatureKind::LIST> m_fields;
};

} // namespace corvane::property
