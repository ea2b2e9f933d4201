#pragma once

// The value of one property of one instance. It lives in a property set value, whose `values`
// map files it under its name (its container, `parent`), and holds the value as text with its
// units and dimensions, a host-language form of it (`cachedValue`, a host array of which the
// element keeps its own copy, never persisted), three flags, the property usage of the
// specification it stands for (the derived `usage`, through the contained `propertyUsageProxy`)
// and a plain reference to its analysis definition.

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"
#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/FeatureList.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/HostArrayCopy.hpp"
#include "corvane/analysis/internal/InheritedTerms.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <corvane/internal/NamedElement.hpp>
#include <corvane/internal/NamedElementConstrainables.hpp>
#include <corvane/services/proxy/ProxySource.hpp>
#include <corvane/services/proxy/ProxyTarget.hpp>
#include <qm/zero/PrimitiveSequence.hpp>
#include <qm/zero/SavedCollection.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace corvane::property {
class PropertyUsage;
}

namespace corvane::analysis {

class PropertySetValue;

// `cachedValue` is the element's own copy of the host array: the caller borrows it and must neither
// free it nor keep it past the next change of the feature. A Value read by reflection (or as an old
// value from an undo record) holds this same pointer and is valid only as long. Setting `parent`
// moves the value into another property set value's `values`; one that files another value under
// this value's name refuses it with "UniquenessConstraint". An empty handle takes the value out of
// its owner.
#define CORVANE_PROPERTY_VALUE_FEATURES(F, X)                                                                 \
    F(X, CURRENT, Attribute, current, Current, bool, QUERY, GET_SET, true)                                    \
    F(X, PARENT, Container, parent, Parent, PropertySetValue, QUERY, HAS,                                     \
      internal::placeOf(u"PropertySetValue.values"), &PropertySetValue::Impl::getValues)                      \
    F(X, READ_ONLY, Attribute, readOnly, ReadOnly, bool, QUERY, GET_SET)                                      \
    F(X, IS_DIRTY, Attribute, isDirty, IsDirty, bool, QUERY, GET_SET)                                         \
    F(X, CACHED_VALUE, HostArray, cachedValue, CachedValue, zxArray_tag, NO_QUERY, GET, internal::ZeroDefault{}, \
      &Impl::setCachedValue)                                                                                  \
    F(X, VALUE, Attribute, value, Value, std::u16string, QUERY, GET_SET)                                      \
    F(X, UNITS, Attribute, units, Units, std::u16string, QUERY, GET_SET)                                      \
    F(X, DIMENSIONS, Values, dimensions, Dimensions, unsigned long, NO_QUERY, STD)                            \
    F(X, PROPERTY_USAGE_PROXY, Containment, propertyUsageProxy, PropertyUsageProxy, services::proxy::ProxySource, \
      QUERY, STD)                                                                                             \
    F(X, DEFINITION, Reference, definition, Definition, AnalysisPropertyDefinition, QUERY, HAS)

class PropertyValue : public internal::ElementHandle<PropertyValue, corvane::internal::NamedElement> {
public:
    CORVANE_HANDLE_OF(PropertyValue, CORVANE_PROPERTY_VALUE_FEATURES);
    class BuilderWrapper;
};

class PropertyValue::Impl : public internal::ElementBase<PropertyValue::Impl, corvane::internal::NamedElement::Impl> {
public:
    using Handle = PropertyValue;
    using ProxySource = services::proxy::ProxySource;
    using Dimensions = qm::zero::PrimitiveSequence<unsigned long>;

    CORVANE_ELEMENT_DECLARATIONS(corvane::internal::NamedElement::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_PROPERTY_VALUE_FEATURES, PropertyValue)

    // Stores a copy of `array` (the caller keeps its own) and frees the previous copy; the pointer
    // already held (two nulls included) changes nothing, any other pointer counts as a change.
    void setCachedValue(zxArray_tag const* array);

    // Re-keys the value in its owner's `values`; a value of the new name there refuses it with
    // "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;

    // The usage link (the derived feature `usage`), written with the specification links.
    corvane::property::PropertyUsage getUsage() const;
    void setUsage(corvane::property::PropertyUsage const& usage);
};

CORVANE_STORAGE_CLASS(PropertyValue, corvane::internal::NamedElement::Impl::Storage, CORVANE_PROPERTY_VALUE_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(PropertyValue, corvane::internal::NamedElement::Impl::BuilderImpl,
                            CORVANE_PROPERTY_VALUE_FEATURES,
                            void doAddDimensions(std::initializer_list<unsigned long> sizes););
CORVANE_BUILDER_CLASS(PropertyValue);
// Access to a property value builder the caller owns: the argument of createIntoValues.
CORVANE_BUILDER_WRAPPER_CLASS(PropertyValue);
CORVANE_CONSTRAINABLES_OF(PropertyValue, corvane::internal::NamedElement::Constrainables, CORVANE_PROPERTY_VALUE_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::PropertyValue, corvane::internal::NamedElement);
