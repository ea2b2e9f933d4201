#pragma once

// The abstract instance of the instance tree: nodes, ports and connectors derive from it. On the
// named-element layer (features 0 to 4) it adds the transient flag `current`, the owned value sets
// `propertyValues` keyed by their parent set's UUID text, the container `instanceModel` and the
// ordered plain references `sourceInstances`.

#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/FeatureList.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/InheritedTerms.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include "corvane/analysis/ValueSet.hpp"

#include <corvane/internal/NamedElement.hpp>
#include <corvane/internal/NamedElementConstrainables.hpp>
#include <corvane/services/proxy/ProxyTarget.hpp>
#include <qm/zero/ElementMap.hpp>
#include <qm/zero/ElementSequence.hpp>

#include <memory>
#include <string>
#include <vector>

struct zxArray_tag;

namespace corvane::analysis {

class Instance;
class InstanceModel;

namespace internal {

// Instance's own query accessors, typed by X: Instance and each class below it have them.
template <class X>
struct InstanceTerms {
    static AttributeTerm<X, bool> const& current() {
        return staticTerm<AttributeTerm<X, bool>, placeOf(u"Instance.current")>();
    }
    static RelationTerm<X, InstanceModel> const& instanceModel() {
        return staticTerm<RelationTerm<X, InstanceModel>, placeOf(u"Instance.instanceModel")>();
    }
    static RelationTerm<X, ValueSet> const& propertyValues() {
        return staticTerm<RelationTerm<X, ValueSet>, placeOf(u"Instance.propertyValues")>();
    }
    static RelationTerm<X, Instance> const& sourceInstances() {
        return staticTerm<RelationTerm<X, Instance>, placeOf(u"Instance.sourceInstances")>();
    }
};

} // namespace internal

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_INSTANCE_QUERYABLE(F, X)                          \
    F(X, Attribute, current, bool, Current)                       \
    F(X, Relation, instanceModel, InstanceModel, InstanceModel_)  \
    F(X, Relation, propertyValues, ValueSet, PropertyValues)      \
    F(X, Relation, sourceInstances, Instance, SourceInstances)

class Instance : public internal::ElementHandle<Instance, corvane::internal::NamedElement>,
                 public internal::InstanceTerms<Instance> {
public:
    class Impl;
    class Constrainables;
    static constexpr int PLACE = internal::placeOf(u"Instance");
    using ElementHandle::ElementHandle;

};

// A class on Instance has Instance's accessors and the named-element layer's, typed by itself.
template <class X>
struct internal::Retyped<X, Instance> : Instance, NamedElementTerms<X>, InstanceTerms<X> {
    using Instance::Instance;
    using NamedElementTerms<X>::p_Name;
    using NamedElementTerms<X>::p_ExternalUID;
    using NamedElementTerms<X>::elemProxy;
    using InstanceTerms<X>::current;
    using InstanceTerms<X>::instanceModel;
    using InstanceTerms<X>::propertyValues;
    using InstanceTerms<X>::sourceInstances;
};

class Instance::Impl : public internal::ElementBase<Instance::Impl, corvane::internal::NamedElement::Impl> {
    using Generated = internal::ElementBase<Instance::Impl, corvane::internal::NamedElement::Impl>;

public:
    using Handle = Instance;
    using ValueSetMap = qm::zero::ElementMap<std::u16string, ValueSet>;
    using InstanceSequence = qm::zero::ElementSequence<Instance>;
    enum Feature : unsigned long { CURRENT = 5, PROPERTY_VALUES, INSTANCE_MODEL, SOURCE_INSTANCES, FEATURE_COUNT };

    CORVANE_ELEMENT_DECLARATIONS(corvane::internal::NamedElement::Impl::BuilderBase<B>);

    void setCurrent(bool current);

    InstanceModel getInstanceModel() const;
    void basicSetInstanceModel(InstanceModel const& model);
    void setInstanceModel(InstanceModel const& model);

    CORVANE_COLLECTION_ACCESSORS(ValueSetMap, PropertyValues);

    CORVANE_COLLECTION_ACCESSORS(InstanceSequence, SourceInstances);

    // Renaming re-files the instance under its new name in its model's `instances`, which takes
    // equal names.
    void setP_Name(std::u16string const& name) override;

    ValueSet createIntoPropertyValues(ValueSet::BuilderWrapper const& wrapper, boost::uuids::uuid const& uuid);

    // The value set that lookups by name read: the first in key order (the smallest parent set
    // UUID text), the others never; null without value sets. The one place that makes this choice.
    ValueSet firstValueSet() const;
    // The cached host value of the property value named "set.property" (split at the last dot) in
    // the first value set: the value's own array, not a copy, so it is the value's to free; null
    // when there is none.
    virtual zxArray_tag* getCachedValue(std::u16string const& name) const;
    // Whether that lookup finds a property value, cached array or not.
    virtual bool hasValue(std::u16string const& name) const;

    // Fields in feature order; the host binding reads `current` directly.
    bool m_current = true;
    std::unique_ptr<ValueSetMap> m_propertyValues;
    std::unique_ptr<InstanceSequence> m_sourceInstances;
};

class Instance::Impl::Storage : public internal::StorageBase<Instance::Impl, corvane::internal::NamedElement::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    bool m_current = true;
    internal::SavedSlot<ValueSetMap> m_propertyValues;
    internal::SavedSlot<InstanceSequence> m_sourceInstances;
};

class Instance::Impl::BuilderImpl : public internal::PendingLevel<corvane::internal::NamedElement::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetCurrent(bool current) { m_current = current; }
    bool getCurrent() const;
    void doAddPropertyValues(internal::SubBuilder builder) { m_propertyValues.push_back(std::move(builder)); }
    void doAddSourceInstances(Instance const& instance) { m_sourceInstances.push_back(instance); }
    void doClearPropertyValues() { m_propertyValues.clear(); }
    void doClearSourceInstances() { m_sourceInstances.clear(); }
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    bool m_current = true;
    std::vector<internal::SubBuilder> m_propertyValues;
    std::vector<Instance> m_sourceInstances;
};

// The feature table: one row per own stored feature, in feature order.
struct Instance::Impl::Features {
    using Current = internal::Attribute<CURRENT, internal::placeOf(u"Instance.current"), &Impl::m_current,
                                        &Storage::m_current, &BuilderImpl::m_current, true>;
    using PropertyValues =
        internal::Collection<PROPERTY_VALUES, internal::placeOf(u"Instance.propertyValues"), &Impl::m_propertyValues,
                             &Storage::m_propertyValues, &BuilderImpl::m_propertyValues,
                             internal::placeOf(u"ValueSet.instance"), &ValueSet::Impl::getParentSetUUID>;
    using InstanceModel_ = internal::Container<INSTANCE_MODEL, internal::placeOf(u"Instance.instanceModel"),
                                               InstanceModel, internal::placeOf(u"InstanceModel.instances")>;
    using SourceInstances =
        internal::Collection<SOURCE_INSTANCES, internal::placeOf(u"Instance.sourceInstances"), &Impl::m_sourceInstances,
                             &Storage::m_sourceInstances, &BuilderImpl::m_sourceInstances>;
    using Table = std::tuple<Current, PropertyValues, InstanceModel_, SourceInstances>;
};

CORVANE_CONSTRAINABLES_CLASS(Instance, corvane::internal::NamedElement::Constrainables, CORVANE_INSTANCE_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::Instance, corvane::internal::NamedElement);
