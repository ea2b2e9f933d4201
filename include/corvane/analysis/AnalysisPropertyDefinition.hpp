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

#define CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES(F, X) \
    F(X, SEMANTICS, Attribute, semantics, Semantics, ComputationSemantics, QUERY, GET_SET)

class AnalysisPropertyDefinition
    : public internal::ElementHandle<AnalysisPropertyDefinition, corvane::property::PropertyUsage> {
public:
    CORVANE_HANDLE_OF(AnalysisPropertyDefinition, CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES);

    // A new definition in the model standing for the property definition: its name, a link to
    // it, a copy of its default value for the model (none when it has none) and a new value
    // table; semantics INDEPENDENT. Each step is its own change: a failure leaves the element
    // with the steps done and passes on. A null definition makes nothing and gives null.
    static AnalysisPropertyDefinition make(corvane::property::PropertyDefinition const& definition,
                                           qm::zero::Model const& model);
};

class AnalysisPropertyDefinition::Impl
    : public internal::ElementBase<AnalysisPropertyDefinition::Impl, corvane::property::PropertyUsage::Impl> {
    using Generated = internal::ElementBase<AnalysisPropertyDefinition::Impl, corvane::property::PropertyUsage::Impl>;

public:
    using Handle = AnalysisPropertyDefinition;

    CORVANE_ELEMENT_DECLARATIONS(corvane::property::PropertyUsage::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES, AnalysisPropertyDefinition)

    // A semantics value holding nothing sets INDEPENDENT.
    void setPropertyValue(qm::zero::meta::Property const& property, qm::zero::Value const& value,
                          Tag const& tag) override;
};

CORVANE_STORAGE_CLASS(AnalysisPropertyDefinition, corvane::property::PropertyUsage::Impl::Storage,
                      CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES);
// Its doSetOrAdd takes semantics only (a value holding nothing pends INDEPENDENT); the class has no
// containment.
CORVANE_BUILDER_LEVEL_CLASS(AnalysisPropertyDefinition, corvane::property::PropertyUsage::Impl::BuilderImpl,
                            CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES);

// The feature table: the class's one own feature.
struct AnalysisPropertyDefinition::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES, AnalysisPropertyDefinition)
};

CORVANE_BUILDER_CLASS(AnalysisPropertyDefinition);
CORVANE_CONSTRAINABLES_OF(AnalysisPropertyDefinition, corvane::property::PropertyUsage::Constrainables,
                          CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::AnalysisPropertyDefinition, corvane::property::PropertyUsage);
