#pragma once

// A set of property values of one instance, filed in the instance's `propertyValues` under the
// UUID text of its parent set (`parentSetUUID`, which may change while it is filed: the value set
// is re-filed under the new key, and a key another value set of the instance holds is refused). It
// owns one property set value per property set, by name, in `values`, and may be listed by a model
// value set, its `parentSet`.

#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/internal/Builders.hpp"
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

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_VALUE_SET_QUERYABLE(F, X)                          \
    F(X, Attribute, parentSetUUID, std::u16string, ParentSetUUID)  \
    F(X, Relation, parentSet, ModelValueSet, ParentSet)            \
    F(X, Relation, instance, Instance, Instance_)                  \
    F(X, Relation, values, PropertySetValue, Values)

class ValueSet : public internal::ElementHandle<ValueSet, qm::zero::ModelElement> {
public:
    class Impl;
    class Builder;
    class BuilderWrapper;
    class Constrainables;
    static constexpr int PLACE = internal::placeOf(u"ValueSet");
    using ElementHandle::ElementHandle;

    static ValueSet create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});

    CORVANE_VALUE_SET_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, ValueSet)
};

class ValueSet::Impl : public internal::ElementBase<ValueSet::Impl, qm::zero::ModelElement::Impl> {
public:
    using Handle = ValueSet;
    using ValueMap = qm::zero::ElementMap<std::u16string, PropertySetValue>;
    enum Feature : unsigned long { VALUES = 1, PARENT_SET, PARENT_SET_UUID, INSTANCE, FEATURE_COUNT };

    CORVANE_ELEMENT_DECLARATIONS(qm::zero::ModelElement::Builder);

    std::u16string const& getParentSetUUID() const noexcept { return m_parentSetUUID; }
    // Re-files the value set in its instance's map under the new key; a key held there by another
    // value set is refused with "UniquenessConstraint" before anything changes.
    void setParentSetUUID(std::u16string const& uuid);

    ModelValueSet getParentSet() const;
    bool hasParentSet() const;
    void basicSetParentSet(ModelValueSet const& parentSet);
    // Leaves the old model value set's list and joins the end of the new one's.
    void setParentSet(ModelValueSet const& parentSet);

    Instance getInstance() const;
    bool hasInstance() const;
    void basicSetInstance(Instance const& instance);
    // Moves the value set into the instance's map; a map that files another value set under this
    // one's key refuses it with "UniquenessConstraint".
    void setInstance(Instance const& instance);

    CORVANE_COLLECTION_ACCESSORS(ValueMap, Values);
    PropertySetValue createIntoValues(PropertySetValue::BuilderWrapper const& wrapper, boost::uuids::uuid const& uuid);


    // Fields in feature order of kind: the single features, then the map.
    std::u16string m_parentSetUUID;
    ModelValueSet m_parentSet;
    std::unique_ptr<ValueMap> m_values;
};

class ValueSet::Impl::Storage : public internal::StorageBase<ValueSet::Impl, qm::zero::ModelElement::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    ~Storage() override;
    std::u16string m_parentSetUUID;
    ModelValueSet m_parentSet;
    internal::SavedSlot<ValueMap> m_values;
};

class ValueSet::Impl::BuilderImpl : public internal::PendingLevel<qm::zero::ModelElement::Builder> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetParentSetUUID(std::u16string const& uuid) { m_parentSetUUID = uuid; }
    std::u16string getParentSetUUID() const;
    void doSetParentSet(ModelValueSet const& parentSet) { m_parentSet = parentSet; }
    void doAddValues(internal::SubBuilder builder) { m_values.push_back(std::move(builder)); }
    void doClearValues() { m_values.clear(); }
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    std::u16string m_parentSetUUID;
    ModelValueSet m_parentSet;
    std::vector<internal::SubBuilder> m_values;
};

// The feature table: one row per own stored feature, in feature order. The instance class is not
// complete here (its header includes this one), so its map is reached through a function.
struct ValueSet::Impl::Features {
    using Values = internal::Collection<VALUES, internal::placeOf(u"ValueSet.values"), &Impl::m_values,
                                        &Storage::m_values, &BuilderImpl::m_values, internal::NO_PLACE,
                                        &corvane::internal::NamedElement::Impl::getP_Name>;
    using ParentSet = internal::Reference<PARENT_SET, internal::placeOf(u"ValueSet.parentSet"), &Impl::m_parentSet,
                                          &Storage::m_parentSet, &BuilderImpl::m_parentSet,
                                          internal::placeOf(u"ModelValueSet.valueSets")>;
    using ParentSetUUID =
        internal::Attribute<PARENT_SET_UUID, internal::placeOf(u"ValueSet.parentSetUUID"), &Impl::m_parentSetUUID,
                            &Storage::m_parentSetUUID, &BuilderImpl::m_parentSetUUID, internal::ZeroDefault{},
                            &Impl::setParentSetUUID>;
    using Instance_ = internal::Container < INSTANCE,
          internal::placeOf(u"ValueSet.instance"), Instance, internal::placeOf(u"Instance.propertyValues"),
          [](auto const *instance) -> auto const & {
        return instance->getPropertyValues();
    }
    > ;
    using Table = std::tuple<Values, ParentSet, ParentSetUUID, Instance_>;
};

CORVANE_BUILDER_CLASS(ValueSet);

// Access to a value set builder the caller owns: the argument of createIntoPropertyValues.
CORVANE_BUILDER_WRAPPER_CLASS(ValueSet);

CORVANE_CONSTRAINABLES_CLASS(ValueSet, qm::zero::ModelElement::Constrainables, CORVANE_VALUE_SET_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::ValueSet, qm::zero::ModelElement);
