#pragma once

// The root element of an instance tree. It owns every instance of the tree (the name-keyed
// multimap `instances`, which takes equal names), its model value sets in order and its property
// set mappings by name; it carries the analysis switches `immediateUpdate`, `isStrict` and
// `normalizeUnits`, a name the host reads and writes through getName and setName, and the
// transient `cachedWrapper`: an owned copy of the host's own object for the model.

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/internal/HostArrayCopy.hpp"

#include <corvane/property/PropertySetOwner.hpp>
#include <corvane/property/PropertySetOwnerConstrainables.hpp>
#include <qm/zero/ElementMap.hpp>
#include <qm/zero/ElementMultimap.hpp>
#include <qm/zero/ElementSequence.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct zxArray_tag;

namespace corvane::analysis {

class InstanceModel;

namespace internal {

// InstanceModel's query accessors, typed by X: the model's own `p_Name`, not the named-element
// layer's, and the property-set owner's `p_PropertySets`.
template <class X>
struct InstanceModelTerms {
    static AttributeTerm<X, bool> const& immediateUpdate() {
        return staticTerm<AttributeTerm<X, bool>, placeOf(u"InstanceModel.immediateUpdate")>();
    }
    static AttributeTerm<X, bool> const& isStrict() {
        return staticTerm<AttributeTerm<X, bool>, placeOf(u"InstanceModel.isStrict")>();
    }
    static AttributeTerm<X, bool> const& normalizeUnits() {
        return staticTerm<AttributeTerm<X, bool>, placeOf(u"InstanceModel.normalizeUnits")>();
    }
    static AttributeTerm<X, std::u16string> const& p_Name() {
        return staticTerm<AttributeTerm<X, std::u16string>, placeOf(u"InstanceModel.p_Name")>();
    }
    static RelationTerm<X, property::PropertySetUsage> const& p_PropertySets() {
        return staticTerm<RelationTerm<X, property::PropertySetUsage>,
                          MetaPackageCorvane_property::PROPERTY_SET_OWNER_P_PROPERTY_SETS, Package::PROPERTY_MODEL>();
    }
    static RelationTerm<X, Instance> const& instances() {
        return staticTerm<RelationTerm<X, Instance>, placeOf(u"InstanceModel.instances")>();
    }
    static RelationTerm<X, ModelValueSet> const& modelValueSets() {
        return staticTerm<RelationTerm<X, ModelValueSet>, placeOf(u"InstanceModel.modelValueSets")>();
    }
    static RelationTerm<X, PropertySetMapping> const& mapping() {
        return staticTerm<RelationTerm<X, PropertySetMapping>, placeOf(u"InstanceModel.mapping")>();
    }
};

} // namespace internal

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_INSTANCE_MODEL_QUERYABLE(F, X)                     \
    F(X, Attribute, immediateUpdate, bool, ImmediateUpdate)        \
    F(X, Attribute, isStrict, bool, IsStrict)                      \
    F(X, Attribute, normalizeUnits, bool, NormalizeUnits)          \
    F(X, Attribute, p_Name, std::u16string, PName)                 \
    F(X, Relation, instances, Instance, Instances)                 \
    F(X, Relation, modelValueSets, ModelValueSet, ModelValueSets)  \
    F(X, Relation, mapping, PropertySetMapping, Mapping)

class InstanceModel : public internal::ElementHandle<InstanceModel, corvane::property::PropertySetOwner>,
                      public internal::InstanceModelTerms<InstanceModel> {
public:
    CORVANE_HANDLE_DECLARATIONS(InstanceModel);

};

template <class X>
struct internal::Retyped<X, InstanceModel> : InstanceModel, InstanceModelTerms<X> {
    using InstanceModel::InstanceModel;
    using InstanceModelTerms<X>::immediateUpdate;
    using InstanceModelTerms<X>::isStrict;
    using InstanceModelTerms<X>::normalizeUnits;
    using InstanceModelTerms<X>::p_Name;
    using InstanceModelTerms<X>::p_PropertySets;
    using InstanceModelTerms<X>::instances;
    using InstanceModelTerms<X>::modelValueSets;
    using InstanceModelTerms<X>::mapping;
};

class InstanceModel::Impl : public internal::ElementBase<InstanceModel::Impl, corvane::property::PropertySetOwner::Impl> {
public:
    using Handle = InstanceModel;
    using InstanceMultimap = qm::zero::ElementMultimap<std::u16string, Instance>;
    using ModelValueSetSequence = qm::zero::ElementSequence<ModelValueSet>;
    using MappingMap = qm::zero::ElementMap<std::u16string, PropertySetMapping>;
    enum Feature : unsigned long {
        IMMEDIATE_UPDATE = 2,
        IS_STRICT,
        NORMALIZE_UNITS,
        INSTANCES,
        MODEL_VALUE_SETS,
        MAPPING,
        P_NAME,
        CACHED_WRAPPER,
        FEATURE_COUNT
    };

    CORVANE_ELEMENT_DECLARATIONS(corvane::property::PropertySetOwner::Impl::BuilderBase<B>);

    bool getImmediateUpdate() const noexcept { return m_immediateUpdate; }
    void setImmediateUpdate(bool immediateUpdate);
    bool getIsStrict() const noexcept { return m_isStrict; }
    void setIsStrict(bool isStrict);
    bool getNormalizeUnits() const noexcept { return m_normalizeUnits; }
    void setNormalizeUnits(bool normalizeUnits);
    std::u16string const& getP_Name() const noexcept { return m_pName; }
    // No key test: nothing files an instance model by name.
    void setP_Name(std::u16string const& name);
    // The stored copy itself, borrowed.
    zxArray_tag* getCachedWrapper() const noexcept { return m_cachedWrapper.get(); }

    CORVANE_COLLECTION_ACCESSORS(InstanceMultimap, Instances);
    // Never resolves: the sequence resolves a proxy slot by slot as it is read.
    CORVANE_COLLECTION_ACCESSORS(ModelValueSetSequence, ModelValueSets);
    CORVANE_COLLECTION_ACCESSORS(MappingMap, Mapping);

    // The wrapper's builder must make an instance (a node, port or connector instance).
    Instance createIntoInstances(internal::WrappedBuilder const& wrapper, boost::uuids::uuid const& uuid);
    ModelValueSet createIntoModelValueSets(ModelValueSet::BuilderWrapper const& wrapper, boost::uuids::uuid const& uuid);
    // A name another mapping holds is refused with "UniquenessConstraint".
    PropertySetMapping createIntoMapping(PropertySetMapping::BuilderWrapper const& wrapper, boost::uuids::uuid const& uuid);


    // Stores an owned copy of the wrapper (null frees the held copy, without asking the host). A
    // new wrapper first has the host delete a held host object, unless it designates that same
    // object.
    virtual void setCachedWrapper(zxArray_tag const* wrapper);
    virtual std::u16string getName() const;
    virtual void setName(std::u16string const& name);

    // Has the host run "delete" on a held host object, then clears the field; a plain host array
    // stays held. Refused with "CannotModifyProxy" on a proxy before the host deletes anything.
    void destroyCachedWrapper();
    // Forgets the held copy without freeing it: the caller, who read it first, takes it over.
    void releaseCachedWrapper() noexcept;
    // The hook of setCachedWrapper, before its transaction.
    void aboutToSetCachedWrapper(zxArray_tag const* wrapper);
    void aboutToDestroy() override;

    // Fields in feature order of kind: the single features, then the collections.
    bool m_immediateUpdate = false;
    bool m_isStrict = false;
    bool m_normalizeUnits = false;
    std::u16string m_pName;
    internal::HostArrayCopy m_cachedWrapper;
    std::unique_ptr<InstanceMultimap> m_instances;
    std::unique_ptr<ModelValueSetSequence> m_modelValueSets;
    std::unique_ptr<MappingMap> m_mapping;
};

class InstanceModel::Impl::Storage
    : public internal::StorageBase<InstanceModel::Impl, corvane::property::PropertySetOwner::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    ~Storage() override;
    bool m_immediateUpdate = false;
    bool m_isStrict = false;
    bool m_normalizeUnits = false;
    std::u16string m_pName;
    internal::HostArrayCopy m_cachedWrapper;
    internal::SavedSlot<InstanceMultimap> m_instances;
    internal::SavedSlot<ModelValueSetSequence> m_modelValueSets;
    internal::SavedSlot<MappingMap> m_mapping;
};

class InstanceModel::Impl::BuilderImpl : public internal::PendingLevel<corvane::property::PropertySetOwner::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetImmediateUpdate(bool immediateUpdate) { m_immediateUpdate = immediateUpdate; }
    bool getImmediateUpdate() const;
    void doSetIsStrict(bool isStrict) { m_isStrict = isStrict; }
    bool getIsStrict() const;
    void doSetNormalizeUnits(bool normalizeUnits) { m_normalizeUnits = normalizeUnits; }
    bool getNormalizeUnits() const;
    void doSetP_Name(std::u16string const& name) { m_pName = name; }
    std::u16string getP_Name() const;
    // Keeps an owned copy (null frees the pending one).
    void doSetCachedWrapper(zxArray_tag const* wrapper) { m_cachedWrapper = internal::HostArrayCopy(wrapper); }
    zxArray_tag* getCachedWrapper() const;
    void doAddInstances(internal::SubBuilder builder) { m_instances.push_back(std::move(builder)); }
    void doClearInstances() { m_instances.clear(); }
    void doAddModelValueSets(internal::SubBuilder builder) { m_modelValueSets.push_back(std::move(builder)); }
    void doClearModelValueSets() { m_modelValueSets.clear(); }
    void doAddMapping(internal::SubBuilder builder) { m_mapping.push_back(std::move(builder)); }
    void doClearMapping() { m_mapping.clear(); }
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    bool m_immediateUpdate = false;
    bool m_isStrict = false;
    bool m_normalizeUnits = false;
    std::u16string m_pName;
    internal::HostArrayCopy m_cachedWrapper;
    std::vector<internal::SubBuilder> m_instances;
    std::vector<internal::SubBuilder> m_modelValueSets;
    std::vector<internal::SubBuilder> m_mapping;
};

// The feature table: one row per own stored feature, in feature order.
struct InstanceModel::Impl::Features {
    using ImmediateUpdate =
        internal::Attribute<IMMEDIATE_UPDATE, internal::placeOf(u"InstanceModel.immediateUpdate"),
                            &Impl::m_immediateUpdate, &Storage::m_immediateUpdate, &BuilderImpl::m_immediateUpdate>;
    using IsStrict = internal::Attribute<IS_STRICT, internal::placeOf(u"InstanceModel.isStrict"), &Impl::m_isStrict,
                                         &Storage::m_isStrict, &BuilderImpl::m_isStrict>;
    using NormalizeUnits =
        internal::Attribute<NORMALIZE_UNITS, internal::placeOf(u"InstanceModel.normalizeUnits"),
                            &Impl::m_normalizeUnits, &Storage::m_normalizeUnits, &BuilderImpl::m_normalizeUnits>;
    using Instances = internal::Collection<INSTANCES, internal::placeOf(u"InstanceModel.instances"), &Impl::m_instances,
                                           &Storage::m_instances, &BuilderImpl::m_instances,
                                           internal::placeOf(u"Instance.instanceModel"),
                                           &corvane::internal::NamedElement::Impl::getP_Name>;
    using ModelValueSets =
        internal::Collection<MODEL_VALUE_SETS, internal::placeOf(u"InstanceModel.modelValueSets"),
                             &Impl::m_modelValueSets, &Storage::m_modelValueSets, &BuilderImpl::m_modelValueSets,
                             internal::placeOf(u"ModelValueSet.instanceModel")>;
    using Mapping = internal::Collection<MAPPING, internal::placeOf(u"InstanceModel.mapping"), &Impl::m_mapping,
                                         &Storage::m_mapping, &BuilderImpl::m_mapping,
                                         internal::placeOf(u"PropertySetMapping.instanceModel"),
                                         &corvane::internal::NamedElement::Impl::getP_Name>;
    using PName =
        internal::Attribute<P_NAME, internal::placeOf(u"InstanceModel.p_Name"), &Impl::m_pName, &Storage::m_pName,
                            &BuilderImpl::m_pName, internal::ZeroDefault{}, &Impl::setP_Name>;
    using CachedWrapper =
        internal::Attribute<CACHED_WRAPPER, internal::placeOf(u"InstanceModel.cachedWrapper"), &Impl::m_cachedWrapper,
                            &Storage::m_cachedWrapper, &BuilderImpl::m_cachedWrapper, internal::ZeroDefault{},
                            &Impl::setCachedWrapper>;
    using Table = std::tuple<ImmediateUpdate, IsStrict, NormalizeUnits, Instances, ModelValueSets, Mapping, PName,
                             CachedWrapper>;
};

CORVANE_BUILDER_CLASS(InstanceModel);

CORVANE_CONSTRAINABLES_CLASS(InstanceModel, corvane::property::PropertySetOwner::Constrainables, CORVANE_INSTANCE_MODEL_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::InstanceModel, corvane::property::PropertySetOwner);
