#pragma once

// One set of property values for a whole instance model, kept in order in the model's
// `modelValueSets`. It lists, in order and without owning them, the value sets that make it up;
// each of them names it back as its `parentSet`. Destroying it leaves those value sets alive, with
// no parent set.

#include "corvane/analysis/internal/Builders.hpp"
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

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_MODEL_VALUE_SET_QUERYABLE(F, X)                   \
    F(X, Relation, instanceModel, InstanceModel, InstanceModel_)  \
    F(X, Relation, valueSets, ValueSet, ValueSets)

class ModelValueSet : public internal::ElementHandle<ModelValueSet, qm::zero::ModelElement> {
public:
    class Impl;
    class Builder;
    class BuilderWrapper;
    class Constrainables;
    static constexpr int PLACE = internal::placeOf(u"ModelValueSet");
    using ElementHandle::ElementHandle;

    static ModelValueSet create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});

    CORVANE_MODEL_VALUE_SET_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, ModelValueSet)
};

class ModelValueSet::Impl : public internal::ElementBase<ModelValueSet::Impl, qm::zero::ModelElement::Impl> {
public:
    using Handle = ModelValueSet;
    using ValueSetSequence = qm::zero::ElementSequence<ValueSet>;
    enum Feature : unsigned long { VALUE_SETS = 1, INSTANCE_MODEL, FEATURE_COUNT };

    CORVANE_ELEMENT_DECLARATIONS(qm::zero::ModelElement::Builder);

    InstanceModel getInstanceModel() const;
    bool hasInstanceModel() const;
    void basicSetInstanceModel(InstanceModel const& model);
    // Moves the model value set to the end of the new model's list; the list is not keyed.
    void setInstanceModel(InstanceModel const& model);

    // Never resolves: the sequence resolves a proxy slot by slot as it is read.
    CORVANE_COLLECTION_ACCESSORS(ValueSetSequence, ValueSets);


    std::unique_ptr<ValueSetSequence> m_valueSets;
};

class ModelValueSet::Impl::Storage
    : public internal::StorageBase<ModelValueSet::Impl, qm::zero::ModelElement::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    ~Storage() override;
    internal::SavedSlot<ValueSetSequence> m_valueSets;
};

class ModelValueSet::Impl::BuilderImpl : public internal::PendingLevel<qm::zero::ModelElement::Builder> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doAddValueSets(ValueSet const& valueSet);
    void doClearValueSets();
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    std::vector<ValueSet> m_valueSets;
};

// The feature table: one row per own stored feature, in feature order.
struct ModelValueSet::Impl::Features {
    using ValueSets = internal::Collection<VALUE_SETS, internal::placeOf(u"ModelValueSet.valueSets"),
                                           &Impl::m_valueSets, &Storage::m_valueSets, &BuilderImpl::m_valueSets,
                                           internal::placeOf(u"ValueSet.parentSet")>;
    using InstanceModel_ = internal::Container<INSTANCE_MODEL, internal::placeOf(u"ModelValueSet.instanceModel"),
                                               InstanceModel, internal::placeOf(u"InstanceModel.modelValueSets")>;
    using Table = std::tuple<ValueSets, InstanceModel_>;
};

CORVANE_BUILDER_CLASS(ModelValueSet);

CORVANE_BUILDER_WRAPPER_CLASS(ModelValueSet);

CORVANE_CONSTRAINABLES_CLASS(ModelValueSet, qm::zero::ModelElement::Constrainables, CORVANE_MODEL_VALUE_SET_QUERYABLE);

} // namespace corvane::analysis

// The listed value sets' class, which names this one as its parent set's.
#include "corvane/analysis/ValueSet.hpp"

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::ModelValueSet, qm::zero::ModelElement);
