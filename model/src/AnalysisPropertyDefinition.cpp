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
using MP = MetaPackageCorvane_property;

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

// --- handle ---

AnalysisPropertyDefinition AnalysisPropertyDefinition::create(qm::zero::Model const& model,
                                                              boost::uuids::uuid const& uuid) {
    return createElement<AnalysisPropertyDefinition>(model, uuid);
}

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

AttributeTerm<AnalysisPropertyDefinition, std::u16string> const& AnalysisPropertyDefinition::p_Name() {
    return staticTerm<AttributeTerm<AnalysisPropertyDefinition, std::u16string>, MP::NAMED_ELEMENT_P_NAME,
                      Package::PROPERTY_MODEL>();
}
AttributeTerm<AnalysisPropertyDefinition, std::u16string, true> const& AnalysisPropertyDefinition::p_ExternalUID() {
    return staticTerm<AttributeTerm<AnalysisPropertyDefinition, std::u16string, true>, MP::NAMED_ELEMENT_P_EXTERNAL_UID,
                      Package::PROPERTY_MODEL>();
}
AttributeTerm<AnalysisPropertyDefinition, boost::uuids::uuid> const& AnalysisPropertyDefinition::lastDefVersionSynced() {
    return staticTerm<AttributeTerm<AnalysisPropertyDefinition, boost::uuids::uuid>,
                      MP::PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED, Package::PROPERTY_MODEL>();
}
CORVANE_ANALYSIS_PROPERTY_DEFINITION_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, AnalysisPropertyDefinition)
RelationTerm<AnalysisPropertyDefinition, services::proxy::ProxyTarget> const& AnalysisPropertyDefinition::elemProxy() {
    return staticTerm<RelationTerm<AnalysisPropertyDefinition, services::proxy::ProxyTarget>,
                      MetaPackageCorvane_services_proxy::PROXIABLE_ELEMENT_ELEM_PROXY, Package::PROXY_SERVICES>();
}
RelationTerm<AnalysisPropertyDefinition, corvane::property::Value> const& AnalysisPropertyDefinition::initialValue() {
    return staticTerm<RelationTerm<AnalysisPropertyDefinition, corvane::property::Value>, MP::PROPERTY_USAGE_INITIAL_VALUE,
                      Package::PROPERTY_MODEL>();
}
RelationTerm<AnalysisPropertyDefinition, services::proxy::ProxySource> const& AnalysisPropertyDefinition::propertyDefProxy() {
    return staticTerm<RelationTerm<AnalysisPropertyDefinition, services::proxy::ProxySource>,
                      MP::PROPERTY_USAGE_PROPERTY_DEF_PROXY, Package::PROPERTY_MODEL>();
}
RelationTerm<AnalysisPropertyDefinition, corvane::property::PropertySetUsage> const& AnalysisPropertyDefinition::propertySet() {
    return staticTerm<RelationTerm<AnalysisPropertyDefinition, corvane::property::PropertySetUsage>,
                      MP::PROPERTY_USAGE_PROPERTY_SET, Package::PROPERTY_MODEL>();
}
RelationTerm<AnalysisPropertyDefinition, corvane::property::ValueTable> const& AnalysisPropertyDefinition::p_ValueTable() {
    return staticTerm<RelationTerm<AnalysisPropertyDefinition, corvane::property::ValueTable>,
                      MP::PROPERTY_USAGE_P_VALUE_TABLE, Package::PROPERTY_MODEL>();
}

// --- the element ---

AnalysisPropertyDefinition::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : ElementBase(model, uuid) {
    constructFields();
}

AnalysisPropertyDefinition::Impl::Impl(BuilderImpl& level, boost::uuids::uuid const& uuid)
    : ElementBase(level.previous(), uuid) {
    constructFields(level);
}

AnalysisPropertyDefinition::Impl::~Impl() { markDeleting(); }

void AnalysisPropertyDefinition::Impl::setSemantics(ComputationSemantics const& semantics) {
    setAttribute<F::Semantics>(*this, semantics);
}

void AnalysisPropertyDefinition::Impl::setPropertyValue(qm::zero::meta::Property const& property,
                                                        qm::zero::Value const& value, Tag const& tag) {
    if (isSemantics(property)) {
        setSemantics(semanticsIn(value));
        return;
    }
    Generated::setPropertyValue(property, value, tag);
}

// --- builder ---

AnalysisPropertyDefinition::Impl::BuilderImpl::~BuilderImpl() = default;

ComputationSemantics AnalysisPropertyDefinition::Impl::BuilderImpl::getSemantics() const {
    return pendingValue<F::Semantics>(*this);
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

AnalysisPropertyDefinition::Builder::Builder(qm::zero::Model const& model)
    : Impl::BuilderBase<Builder>(model, Impl::FEATURE_COUNT) {}
AnalysisPropertyDefinition::Builder::Builder() : Impl::BuilderBase<Builder>(Impl::FEATURE_COUNT) {}
AnalysisPropertyDefinition::Builder::~Builder() = default;
qm::zero::meta::Class AnalysisPropertyDefinition::Builder::getMetaClass() const {
    return AnalysisPropertyDefinition::metaClass();
}

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(AnalysisPropertyDefinition, corvane::property::PropertyUsage::Constrainables, CORVANE_ANALYSIS_PROPERTY_DEFINITION_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::AnalysisPropertyDefinition, corvane::property::PropertyUsage);
