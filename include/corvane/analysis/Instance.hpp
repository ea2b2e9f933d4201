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

// Setting `instanceModel` or renaming re-files the instance in its model's `instances`, which
// takes equal names.
#define CORVANE_INSTANCE_FEATURES(F, X)                                                                        \
    F(X, CURRENT, Flag, current, Current, bool, QUERY, SET, true)                                              \
    F(X, PROPERTY_VALUES, SeldomOwnedMap, propertyValues, PropertyValues, ValueSet, QUERY, CREATE_INTO,        \
      internal::placeOf(u"ValueSet.instance"), &ValueSet::Impl::getParentSetUUID)                              \
    F(X, INSTANCE_MODEL, Container, instanceModel, InstanceModel, analysis::InstanceModel, QUERY, STD,         \
      internal::placeOf(u"InstanceModel.instances"))                                                           \
    F(X, SOURCE_INSTANCES, SeldomSequence, sourceInstances, SourceInstances, Instance, QUERY, STD)

namespace internal {

// Instance's own query accessors, typed by Self: Instance and each class below it have them.
template <class Self>
struct InstanceTerms {
    CORVANE_INSTANCE_FEATURES(CORVANE_Q_INHERITED_TERM, Instance)
};

} // namespace internal

class Instance : public internal::ElementHandle<Instance, corvane::internal::NamedElement>,
                 public internal::InstanceTerms<Instance> {
public:
    class Impl;
    class Constrainables;
    static constexpr int PLACE = internal::placeOf(u"Instance");
    using ElementHandle::ElementHandle;
};

// A class on Instance has Instance's accessors and the named-element layer's, typed by itself.
template <class Self>
struct internal::Retyped<Self, Instance> : Instance, NamedElementTerms<Self>, InstanceTerms<Self> {
    using Instance::Instance;
    using NamedElementTerms<Self>::p_Name;
    using NamedElementTerms<Self>::p_ExternalUID;
    using NamedElementTerms<Self>::elemProxy;
    CORVANE_INSTANCE_FEATURES(CORVANE_Q_USING_TERM, Instance)
};

class Instance::Impl : public internal::ElementBase<Instance::Impl, corvane::internal::NamedElement::Impl> {
    using Generated = internal::ElementBase<Instance::Impl, corvane::internal::NamedElement::Impl>;

public:
    using Handle = Instance;
    using ValueSetMap = qm::zero::ElementMap<std::u16string, ValueSet>;
    using InstanceSequence = qm::zero::ElementSequence<Instance>;

    CORVANE_ELEMENT_DECLARATIONS(corvane::internal::NamedElement::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_INSTANCE_FEATURES, Instance)
    // propertyValues and sourceInstances: ports and connectors seldom hold values, and no
    // operation of the library fills sourceInstances. A node's connectors and children take the
    // last two slots: one pointer for the four keeps a node in a 120-byte block.
    internal::SeldomCollections<4> m_seldom;

    void setP_Name(std::u16string const& name) override;

    // The value set that lookups by name read: the first in key order (the smallest parent set
    // UUID text), the others never; null without value sets. The one place that makes this choice.
    ValueSet firstValueSet() const;
    // The cached host value of the property value named "set.property" (split at the last dot) in
    // the first value set: the value's own array, not a copy, so it is the value's to free; null
    // when there is none.
    virtual zxArray_tag* getCachedValue(std::u16string const& name) const;
    // Whether that lookup finds a property value, cached array or not.
    virtual bool hasValue(std::u16string const& name) const;
};

CORVANE_STORAGE_CLASS(Instance, corvane::internal::NamedElement::Impl::Storage, CORVANE_INSTANCE_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(Instance, corvane::internal::NamedElement::Impl::BuilderImpl, CORVANE_INSTANCE_FEATURES);

// The feature table: one row per own stored feature, in feature order.
struct Instance::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_INSTANCE_FEATURES, Instance)
};

CORVANE_CONSTRAINABLES_OF(Instance, corvane::internal::NamedElement::Constrainables, CORVANE_INSTANCE_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::Instance, corvane::internal::NamedElement);
