#include "corvane/analysis/AnalysisPropertyDefinition.hpp"

#include "corvane/analysis/internal/ElementBaseDefs.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/property/PropertySetUsage.hpp>
#include <corvane/property/Value.hpp>
#include <corvane/property/ValueTable.hpp>
#include <corvane/services/proxy/ProxyTarget.hpp>

#include <boost/optional.hpp>

namespace corvane::analysis {

using namespace internal;

using F = AnalysisPropertyDefinition::Impl::Features;

namespace {

// A semantics value, or INDEPENDENT for one holding nothing; another type is refused.
ComputationSemantics semanticsIn(qm::zero::Value const& value) {
    return value.getValue<boost::optional<ComputationSemantics>>().value_or(ComputationSemantics::INDEPENDENT);
}

bool isSemantics(qm::zero::meta::Property const& property) {
    return property.getImpl() != nullptr && property.getImpl() == F::Semantics::property().getImpl();
}

} // namespace

CORVANE_HANDLE_DEFINITIONS(AnalysisPropertyDefinition, CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES)
CORVANE_ELEMENT_CONSTRUCTORS(AnalysisPropertyDefinition)
CORVANE_ACCESSOR_DEFINITIONS(CORVANE_ANALYSIS_PROPERTY_DEFINITION_FEATURES, AnalysisPropertyDefinition,
                             corvane::property::PropertyUsage::Constrainables)

AnalysisPropertyDefinition AnalysisPropertyDefinition::make(corvane::property::PropertyDefinition const& definition,
                                                            qm::zero::Model const& model) {
    if (!definition) {
        return AnalysisPropertyDefinition();
    }
    AnalysisPropertyDefinition const made = create(model);
    made->setP_Name(definition->getName());
    made->setPropertyDef(definition);
    // A definition without default value gives the usage none.
    if (corvane::property::Value const defaultValue = definition->getDefaultValue()) {
        made->setInitialValue(defaultValue->copyInto(model));
    }
    made->setP_ValueTable(corvane::property::ValueTable::make(model));
    return made;
}

void AnalysisPropertyDefinition::Impl::setPropertyValue(qm::zero::meta::Property const& property,
                                                        qm::zero::Value const& value, Tag const& tag) {
    if (isSemantics(property)) {
        setSemantics(semanticsIn(value));
        return;
    }
    Generated::setPropertyValue(property, value, tag);
}

long AnalysisPropertyDefinition::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property,
                                                              qm::zero::Value const& value) {
    if (!isSemantics(property)) {
        return -1;
    }
    doSetSemantics(semanticsIn(value));
    return static_cast<long>(F::Semantics::index);
}

long AnalysisPropertyDefinition::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const&, SubBuilder&) {
    return -1;
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::AnalysisPropertyDefinition, corvane::property::PropertyUsage);
