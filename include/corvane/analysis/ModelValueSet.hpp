#pragma once

// One set of property values for a whole instance model, kept in order in the model's
// `modelValueSets`. It lists, in order and without owning them, the value sets that make it up;
// each of them names it back as its `parentSet`. Destroying it leaves those value sets alive, with
// no parent set.

#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/FeatureList.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <qm/zero/ElementSequence.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace corvane::analysis {

class InstanceModel;
class ValueSet;

#define CORVANE_MODEL_VALUE_SET_FEATURES(F, X)                                                                \
    F(X, VALUE_SETS, Sequence, valueSets, ValueSets, ValueSet, QUERY, STD, internal::placeOf(u"ValueSet.parentSet")) \
    F(X, INSTANCE_MODEL, Container, instanceModel, InstanceModel, analysis::InstanceModel, QUERY, HAS,        \
      internal::placeOf(u"InstanceModel.modelValueSets"))

class ModelValueSet : public internal::ElementHandle<ModelValueSet, qm::zero::ModelElement> {
public:
    CORVANE_HANDLE_OF(ModelValueSet, CORVANE_MODEL_VALUE_SET_FEATURES);
    class BuilderWrapper;
};

class ModelValueSet::Impl : public internal::ElementBase<ModelValueSet::Impl, qm::zero::ModelElement::Impl> {
public:
    using Handle = ModelValueSet;
    using ValueSetSequence = qm::zero::ElementSequence<ValueSet>;

    CORVANE_ELEMENT_DECLARATIONS(qm::zero::ModelElement::Builder);
    CORVANE_FEATURE_MEMBERS(CORVANE_MODEL_VALUE_SET_FEATURES, ModelValueSet)
};

CORVANE_STORAGE_CLASS(ModelValueSet, qm::zero::ModelElement::Impl::Storage, CORVANE_MODEL_VALUE_SET_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(ModelValueSet, qm::zero::ModelElement::Builder, CORVANE_MODEL_VALUE_SET_FEATURES);
struct ModelValueSet::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_MODEL_VALUE_SET_FEATURES, ModelValueSet)
};

CORVANE_BUILDER_CLASS(ModelValueSet);
CORVANE_BUILDER_WRAPPER_CLASS(ModelValueSet);
CORVANE_CONSTRAINABLES_OF(ModelValueSet, qm::zero::ModelElement::Constrainables, CORVANE_MODEL_VALUE_SET_FEATURES);

} // namespace corvane::analysis

// The listed value sets' class, which names this one as its parent set's.
#include "corvane/analysis/ValueSet.hpp"

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::ModelValueSet, qm::zero::ModelElement);
