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

// `p_Name` is the model's own, not the named-element layer's: its field is `m_pName`, written out
// below. The collections' createInto refuse a name another mapping holds with
// "UniquenessConstraint"; the model value sets are never resolved by their getters (the sequence
// resolves a proxy slot by slot as it is read).
#define CORVANE_INSTANCE_MODEL_FEATURES(F, X)                                                                 \
    F(X, IMMEDIATE_UPDATE, Attribute, immediateUpdate, ImmediateUpdate, bool, QUERY, GET_SET)                \
    F(X, IS_STRICT, Attribute, isStrict, IsStrict, bool, QUERY, GET_SET)                                      \
    F(X, NORMALIZE_UNITS, Attribute, normalizeUnits, NormalizeUnits, bool, QUERY, GET_SET)                    \
    F(X, INSTANCES, OwnedMultimap, instances, Instances, Instance, QUERY, STD,                                \
      internal::placeOf(u"Instance.instanceModel"), &corvane::internal::NamedElement::Impl::getP_Name)        \
    F(X, MODEL_VALUE_SETS, OwnedSequence, modelValueSets, ModelValueSets, ModelValueSet, QUERY, CREATE_INTO,  \
      internal::placeOf(u"ModelValueSet.instanceModel"))                                                      \
    F(X, MAPPING, OwnedMap, mapping, Mapping, PropertySetMapping, QUERY, CREATE_INTO,                         \
      internal::placeOf(u"PropertySetMapping.instanceModel"), &corvane::internal::NamedElement::Impl::getP_Name) \
    F(X, P_NAME, HandAttribute, p_Name, PName, std::u16string, QUERY, STD)                                    \
    F(X, CACHED_WRAPPER, HostArray, cachedWrapper, CachedWrapper, zxArray_tag, NO_QUERY, GET,                 \
      internal::ZeroDefault{}, &Impl::setCachedWrapper)

namespace internal {

// InstanceModel's query accessors, typed by Self, and the property-set owner's `p_PropertySets`.
template <class Self>
struct InstanceModelTerms {
    CORVANE_INSTANCE_MODEL_FEATURES(CORVANE_Q_INHERITED_TERM, InstanceModel)
    static RelationTerm<Self, property::PropertySetUsage> const& p_PropertySets() {
        return staticTerm<RelationTerm<Self, property::PropertySetUsage>,
                          MetaPackageCorvane_property::PROPERTY_SET_OWNER_P_PROPERTY_SETS, Package::PROPERTY_MODEL>();
    }
};

} // namespace internal

class InstanceModel : public internal::ElementHandle<InstanceModel, corvane::property::PropertySetOwner>,
                      public internal::InstanceModelTerms<InstanceModel> {
public:
    CORVANE_HANDLE_DECLARATIONS(InstanceModel);
};

template <class Self>
struct internal::Retyped<Self, InstanceModel> : InstanceModel, InstanceModelTerms<Self> {
    using InstanceModel::InstanceModel;
    CORVANE_INSTANCE_MODEL_FEATURES(CORVANE_Q_USING_TERM, InstanceModel)
    using InstanceModelTerms<Self>::p_PropertySets;
};

class InstanceModel::Impl : public internal::ElementBase<InstanceModel::Impl, corvane::property::PropertySetOwner::Impl> {
public:
    using Handle = InstanceModel;
    using InstanceMultimap = qm::zero::ElementMultimap<std::u16string, Instance>;
    using ModelValueSetSequence = qm::zero::ElementSequence<ModelValueSet>;
    using MappingMap = qm::zero::ElementMap<std::u16string, PropertySetMapping>;

    CORVANE_ELEMENT_DECLARATIONS(corvane::property::PropertySetOwner::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_INSTANCE_MODEL_FEATURES, InstanceModel)

    std::u16string const& getP_Name() const noexcept { return m_pName; }
    // No key test: nothing files an instance model by name.
    void setP_Name(std::u16string const& name);

    // The wrapper's builder must make an instance (a node, port or connector instance).
    Instance createIntoInstances(internal::WrappedBuilder const& wrapper, boost::uuids::uuid const& uuid);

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

    std::u16string m_pName;
};

CORVANE_STORAGE_CLASS(InstanceModel, corvane::property::PropertySetOwner::Impl::Storage,
                      CORVANE_INSTANCE_MODEL_FEATURES, std::u16string m_pName;);
CORVANE_BUILDER_LEVEL_CLASS(InstanceModel, corvane::property::PropertySetOwner::Impl::BuilderImpl,
                            CORVANE_INSTANCE_MODEL_FEATURES,
                            void doSetP_Name(std::u16string const& name) { m_pName = name; }
                            std::u16string getP_Name() const;
                            std::u16string m_pName;);

// The feature table: one row per own stored feature, in feature order.
struct InstanceModel::Impl::Features {
    using PName = internal::Attribute<P_NAME, internal::placeOf(u"InstanceModel.p_Name"), &Impl::m_pName,
                                      &Storage::m_pName, &BuilderImpl::m_pName, internal::ZeroDefault{},
                                      &Impl::setP_Name>;
    CORVANE_FEATURE_ROWS(CORVANE_INSTANCE_MODEL_FEATURES, InstanceModel)
};

CORVANE_BUILDER_CLASS(InstanceModel);
CORVANE_CONSTRAINABLES_OF(InstanceModel, corvane::property::PropertySetOwner::Constrainables,
                          CORVANE_INSTANCE_MODEL_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::InstanceModel, corvane::property::PropertySetOwner);
