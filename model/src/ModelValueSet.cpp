#include "corvane/analysis/ModelValueSet.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;

using F = ModelValueSet::Impl::Features;

// --- handle ---

CORVANE_CREATE_DEFINITION(ModelValueSet)

CORVANE_MODEL_VALUE_SET_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, ModelValueSet)

// --- the element ---

ModelValueSet::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

ModelValueSet::Impl::Impl(BuilderImpl& level, boost::uuids::uuid const& uuid) : ElementBase(level.root(), uuid) {
    constructFields(level);
}

ModelValueSet::Impl::~Impl() { markDeleting(); }

InstanceModel ModelValueSet::Impl::getInstanceModel() const { return containerOf<F::InstanceModel_>(*this); }
bool ModelValueSet::Impl::hasInstanceModel() const { return isContainedThrough<F::InstanceModel_>(*this); }
void ModelValueSet::Impl::basicSetInstanceModel(InstanceModel const& model) {
    internal::basicSetContainer<F::InstanceModel_>(*this, model);
}
void ModelValueSet::Impl::setInstanceModel(InstanceModel const& model) { setContainer<F::InstanceModel_>(*this, model); }

CORVANE_DEFINE_COLLECTION_ACCESSORS(ModelValueSet, ValueSetSequence, ValueSets, ValueSets)

ModelValueSet::Impl::Storage::~Storage() = default;

// --- builder ---

CORVANE_BUILDER_DEFINITIONS(ModelValueSet)

void ModelValueSet::Impl::BuilderImpl::doAddValueSets(ValueSet const& valueSet) { m_valueSets.push_back(valueSet); }
void ModelValueSet::Impl::BuilderImpl::doClearValueSets() { m_valueSets.clear(); }

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(ModelValueSet, qm::zero::ModelElement::Constrainables, CORVANE_MODEL_VALUE_SET_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::ModelValueSet, qm::zero::ModelElement);
