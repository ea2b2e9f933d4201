#pragma once

// The values of one property set for one instance. It sits in a value set, whose `values` map
// files it under its name, and owns its property values in its own `values` map, which files each
// under its name and is the far end of their `parent`. Its owner is no feature of its own: the
// value set's map has no far end, so the owner is known only as the element's container.

#include "corvane/analysis/PropertyValue.hpp"

#include <qm/zero/ElementMap.hpp>

namespace corvane::analysis {

// The values by name: "CannotModifyProxy" on a proxy element; proxies resolved first unless the
// model holds resolution back. createIntoValues makes a value from the wrapped builder in this
// element's model and files it under its name; a name already filed refuses it with
// "UniquenessConstraint" and nothing stays.
#define CORVANE_PROPERTY_SET_VALUE_FEATURES(F, X)                                                             \
    F(X, VALUES, OwnedMap, values, Values, PropertyValue, QUERY, CREATE_INTO, internal::placeOf(u"PropertyValue.parent"), \
      &corvane::internal::NamedElement::Impl::getP_Name)

class PropertySetValue : public internal::ElementHandle<PropertySetValue, corvane::internal::NamedElement> {
public:
    CORVANE_HANDLE_OF(PropertySetValue, CORVANE_PROPERTY_SET_VALUE_FEATURES);
    class BuilderWrapper;
};

class PropertySetValue::Impl : public internal::ElementBase<PropertySetValue::Impl, corvane::internal::NamedElement::Impl> {
public:
    using Handle = PropertySetValue;
    using ValueMap = qm::zero::ElementMap<std::u16string, PropertyValue>;

    CORVANE_ELEMENT_DECLARATIONS(corvane::internal::NamedElement::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_PROPERTY_SET_VALUE_FEATURES, PropertySetValue)

    // Re-keys the set value in the value set whose `values` hold it; a set value of the new name
    // there refuses it with "UniquenessConstraint". Held anywhere else, it takes any name.
    void setP_Name(std::u16string const& name) override;
};

CORVANE_STORAGE_CLASS(PropertySetValue, corvane::internal::NamedElement::Impl::Storage,
                      CORVANE_PROPERTY_SET_VALUE_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(PropertySetValue, corvane::internal::NamedElement::Impl::BuilderImpl,
                            CORVANE_PROPERTY_SET_VALUE_FEATURES);
CORVANE_BUILDER_CLASS(PropertySetValue);
// Access to a property set value builder the caller owns: the argument of createIntoValues.
CORVANE_BUILDER_WRAPPER_CLASS(PropertySetValue);
CORVANE_CONSTRAINABLES_OF(PropertySetValue, corvane::internal::NamedElement::Constrainables,
                          CORVANE_PROPERTY_SET_VALUE_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::PropertySetValue, corvane::internal::NamedElement);
