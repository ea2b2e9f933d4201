#pragma once

// A set of property values of one instance, filed in the instance's `propertyValues` under the
// UUID text of its parent set (`parentSetUUID`, which may change while it is filed: the value set
// is re-filed under the new key, and a key another value set of the instance holds is refused). It
// owns one property set value per property set, by name, in `values`, and may be listed by a model
// value set, its `parentSet`.

#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/FeatureList.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <qm/zero/ElementMap.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace corvane::analysis {

class Instance;

// Setting `parentSetUUID` re-files the value set in its instance's `propertyValues` under the new
// key; a key another value set of the instance holds is refused with "UniquenessConstraint".
#define CORVANE_VALUE_SET_FEATURES(F, X)                                                                      \
    F(X, VALUES, OwnedMap, values, Values, PropertySetValue, QUERY, CREATE_INTO, internal::NO_PLACE,           \
      &corvane::internal::NamedElement::Impl::getP_Name)                                                      \
    F(X, PARENT_SET, Reference, parentSet, ParentSet, ModelValueSet, QUERY, HAS,                              \
      internal::placeOf(u"ModelValueSet.valueSets"))                                                          \
    F(X, PARENT_SET_UUID, Attribute, parentSetUUID, ParentSetUUID, std::u16string, QUERY, GET,                \
      internal::ZeroDefault{}, &Impl::setParentSetUUID)                                                       \
    F(X, INSTANCE, Container, instance, Instance, analysis::Instance, QUERY, HAS,                             \
      internal::placeOf(u"Instance.propertyValues"),                                                          \
      [](auto const* instance) -> auto const& { return instance->getPropertyValues(); })

class ValueSet : public internal::ElementHandle<ValueSet, qm::zero::ModelElement> {
public:
    CORVANE_HANDLE_OF(ValueSet, CORVANE_VALUE_SET_FEATURES);
    class BuilderWrapper;
};

class ValueSet::Impl : public internal::ElementBase<ValueSet::Impl, qm::zero::ModelElement::Impl> {
public:
    using Handle = ValueSet;
    using ValueMap = qm::zero::ElementMap<std::u16string, PropertySetValue>;

    CORVANE_ELEMENT_DECLARATIONS(qm::zero::ModelElement::Builder);
    CORVANE_FEATURE_MEMBERS(CORVANE_VALUE_SET_FEATURES, ValueSet)
    void setParentSetUUID(std::u16string const& uuid);
};

CORVANE_STORAGE_CLASS(ValueSet, qm::zero::ModelElement::Impl::Storage, CORVANE_VALUE_SET_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(ValueSet, qm::zero::ModelElement::Builder, CORVANE_VALUE_SET_FEATURES);

// The feature table: one row per own stored feature, in feature order. The instance is not
// complete here (its header includes this one), so its map is reached through a function.
struct ValueSet::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_VALUE_SET_FEATURES, ValueSet)
};

CORVANE_BUILDER_CLASS(ValueSet);
CORVANE_BUILDER_WRAPPER_CLASS(ValueSet);
CORVANE_CONSTRAINABLES_OF(ValueSet, qm::zero::ModelElement::Constrainables, CORVANE_VALUE_SET_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::ValueSet, qm::zero::ModelElement);
