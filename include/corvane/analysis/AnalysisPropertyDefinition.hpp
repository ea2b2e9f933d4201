#pragma once

// A property usage that an analysis defines for itself, with the computation semantics of the
// property (independent or dependent); a property value refers to one as its `definition`. make
// builds one from a property definition of the property model.

#include "corvane/analysis/ComputationSemantics.hpp"
#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/FeatureList.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <corvane/property/PropertyDefinition.hpp>
#include <corvane/property/PropertyUsage.hpp>
#include <corvane/property/PropertyUsageConstrainables.hpp>

#include <boost/uuid/uuid.hpp>

#include <string>
#include <tuple>
#include <utility>

namespace corvane::services::proxy {
class ProxyTarget;
}

namespace corvane::analysis {

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_ANALYSIS_PROPERTY_DEFINITION_QUERYABLE(F, X)     \
    F(X, Attribute, semantics, ComputationSemantics, Semantics)

class AnalysisPropertyDefinition
    : public internal::ElementHandle<AnalysisPropertyDefinition, corvane::property::PropertyUsage> {
public:
    CORVANE_HANDLE_DECLARATIONS(AnalysisPropertyDefinition);
    // A new definition in the model standing for the property definition: its name, a link to
    // it, a copy of its default value for the model (none when it has none) and a new value
    // table; semantics INDEPENDENT. Each step is its own change: a failure leaves the element
    // with the steps done and passes on. A null definition makes nothing and gives null.
    static AnalysisPropertyDefinition make(corvane::property::PropertyDefinition const& definition,
                                           qm::zero::Model const& model);

    static internal::AttributeTerm<AnalysisPropertyDefinition, std::u16string> const& p_Name();
    static internal::AttributeTerm<AnalysisPropertyDefinition, std::u16string, true> const& p_ExternalUID();
    static internal::AttributeTerm<AnalysisPropertyDefinition, boost::uuids::uuid> const& lastDefVersionSynced();
    CORVANE_ANALYSIS_PROPERTY_DEFINITION_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, AnalysisPropertyDefinition)
    static internal::RelationTerm<AnalysisPropertyDefinition, services::proxy::ProxyTarget> const& elemProxy();
    static internal::RelationTerm<AnalysisPropertyDefinition, corvane::property::Value> const& initialValue();
    static internal::RelationTerm<AnalysisPropertyDefinition, services::proxy::ProxySource> const& propertyDefProxy();
    static internal::RelationTerm<AnalysisPropertyDefinition, corvane::property::PropertySetUsage> const& propertySet();
    static internal::RelationTerm<AnalysisPropertyDefinition, corvane::property::ValueTable> const& p_ValueTable();
};

class AnalysisPropertyDefinition::Impl
    : public internal::ElementBase<AnalysisPropertyDefinition::Impl, corvane::property::PropertyUsage::Impl> {
    using Generated = internal::ElementBase<AnalysisPropertyDefinition::Impl, corvane::property::PropertyUsage::Impl>;

public:
    using Handle = AnalysisPropertyDefinition;
    enum Feature : unsigned long { SEMANTICS = 10, FEATURE_COUNT };

    CORVANE_ELEMENT_DECLARATIONS(corvane::property::PropertyUsage::Impl::BuilderBase<B>);

    ComputationSemantics getSemantics() const noexcept { return m_semantics; }
    void setSemantics(ComputationSemantics const& semantics);

    // A semantics value holding nothing sets INDEPENDENT.
    void setPropertyValue(qm::zero::meta::Property const& property, qm::zero::Value const& value,
                          Tag const& tag) override;

    ComputationSemantics m_semantics = ComputationSemantics::INDEPENDENT;
};

class AnalysisPropertyDefinition::Impl::Storage
    : public internal::StorageBase<AnalysisPropertyDefinition::Impl, corvane::property::PropertyUsage::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    ComputationSemantics m_semantics = ComputationSemantics::INDEPENDENT;
};

class AnalysisPropertyDefinition::Impl::BuilderImpl
    : public internal::PendingLevel<corvane::property::PropertyUsage::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetSemantics(ComputationSemantics semantics) { m_semantics = semantics; }
    ComputationSemantics getSemantics() const;
    // semantics only (a value holding nothing pends INDEPENDENT); the class has no containment.
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    ComputationSemantics m_semantics = ComputationSemantics::INDEPENDENT;
};

// The feature table: the class's one own feature.
struct AnalysisPropertyDefinition::Impl::Features {
    using Semantics = internal::Attribute<SEMANTICS, internal::placeOf(u"AnalysisPropertyDefinition.semantics"),
                                          &Impl::m_semantics, &Storage::m_semantics, &BuilderImpl::m_semantics>;
    using Table = std::tuple<Semantics>;
};

class AnalysisPropertyDefinition::Builder
    : public AnalysisPropertyDefinition::Impl::BuilderBase<AnalysisPropertyDefinition::Builder> {
public:
    explicit Builder(qm::zero::Model const& model);
    Builder();
    ~Builder() override;
    qm::zero::meta::Class getMetaClass() const override;
};

CORVANE_CONSTRAINABLES_CLASS(AnalysisPropertyDefinition, corvane::property::PropertyUsage::Constrainables, CORVANE_ANALYSIS_PROPERTY_DEFINITION_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::AnalysisPropertyDefinition, corvane::property::PropertyUsage);
