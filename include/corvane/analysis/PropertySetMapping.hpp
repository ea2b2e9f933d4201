#pragma once

// A named set of property set usages of the property model, held by an instance model in its
// name-keyed `mapping`. The usages live in other models: the set keeps those not yet loaded as
// proxies until it resolves them. Nothing in the library reads a mapping; the host's analysis
// functions fill and use it.

#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/InheritedTerms.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <corvane/internal/NamedElement.hpp>
#include <corvane/internal/NamedElementConstrainables.hpp>
#include <corvane/property/PropertySetUsage.hpp>
#include <corvane/services/proxy/ProxyTarget.hpp>
#include <qm/zero/UnorderedElementSet.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace corvane::analysis {

class InstanceModel;

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_PROPERTY_SET_MAPPING_QUERYABLE(F, X)              \
    F(X, Relation, instanceModel, InstanceModel, InstanceModel_)  \
    F(X, Relation, usages, property::PropertySetUsage, Usages)

class PropertySetMapping : public internal::ElementHandle<PropertySetMapping, corvane::internal::NamedElement> {
public:
    class Impl;
    class Builder;
    class BuilderWrapper;
    class Constrainables;
    static constexpr int PLACE = internal::placeOf(u"PropertySetMapping");
    using ElementHandle::ElementHandle;

    static PropertySetMapping create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});

    CORVANE_PROPERTY_SET_MAPPING_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, PropertySetMapping)
};

class PropertySetMapping::Impl
    : public internal::ElementBase<PropertySetMapping::Impl, corvane::internal::NamedElement::Impl> {
public:
    using Handle = PropertySetMapping;
    using UsageSet = qm::zero::UnorderedElementSet<property::PropertySetUsage>;
    enum Feature : unsigned long { INSTANCE_MODEL = 5, USAGES, FEATURE_COUNT };

    CORVANE_ELEMENT_DECLARATIONS(corvane::internal::NamedElement::Impl::BuilderBase<B>);

    InstanceModel getInstanceModel() const;
    bool hasInstanceModel() const;
    void basicSetInstanceModel(InstanceModel const& model);
    // Moves the mapping into the model's `mapping`; a model that files another mapping under this
    // one's name refuses it with "UniquenessConstraint".
    void setInstanceModel(InstanceModel const& model);

    CORVANE_COLLECTION_ACCESSORS(UsageSet, Usages);

    // Re-keys the mapping in its model's `mapping`; a name another mapping holds there is refused
    // with "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;


    std::unique_ptr<UsageSet> m_usages;
};

class PropertySetMapping::Impl::Storage
    : public internal::StorageBase<PropertySetMapping::Impl, corvane::internal::NamedElement::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    ~Storage() override;
    internal::SavedSlot<UsageSet> m_usages;
};

class PropertySetMapping::Impl::BuilderImpl
    : public internal::PendingLevel<corvane::internal::NamedElement::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doAddUsages(property::PropertySetUsage const& usage) { m_usages.push_back(usage); }
    void doClearUsages() { m_usages.clear(); }
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    std::vector<property::PropertySetUsage> m_usages;
};

// The feature table: one row per own stored feature, in feature order. The instance model is not
// complete here (its header includes this one), so its map is reached through a function.
struct PropertySetMapping::Impl::Features {
    using InstanceModel_ = internal::Container < INSTANCE_MODEL, internal::placeOf(u"PropertySetMapping.instanceModel"),
          InstanceModel, internal::placeOf(u"InstanceModel.mapping"), [](auto const *model) -> auto const & {
        return model->getMapping();
    }
    > ;
    using Usages = internal::Collection<USAGES, internal::placeOf(u"PropertySetMapping.usages"), &Impl::m_usages,
                                        &Storage::m_usages, &BuilderImpl::m_usages>;
    using Table = std::tuple<InstanceModel_, Usages>;
};

CORVANE_BUILDER_CLASS(PropertySetMapping);

CORVANE_BUILDER_WRAPPER_CLASS(PropertySetMapping);

CORVANE_CONSTRAINABLES_CLASS(PropertySetMapping, corvane::internal::NamedElement::Constrainables, CORVANE_PROPERTY_SET_MAPPING_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::PropertySetMapping, corvane::internal::NamedElement);
