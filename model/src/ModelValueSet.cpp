#include "corvane/analysis/ModelValueSet.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;

using F = ModelValueSet::Impl::Features;

// --- handle ---

ModelValueSet ModelValueSet::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid) {
    return createElement<ModelValueSet>(model, uuid);
}

RelationTerm<ModelValueSet, InstanceModel> const& ModelValueSet::instanceModel() {
    return staticTerm<RelationTerm<ModelValueSet, InstanceModel>, F::InstanceModel_::place>();
}
RelationTerm<ModelValueSet, ValueSet> const& ModelValueSet::valueSets() {
    return staticTerm<RelationTerm<ModelValueSet, ValueSet>, F::ValueSets::place>();
}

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

ModelValueSet::Impl::ValueSetSequence const& ModelValueSet::Impl::getValueSets() const {
    return resolvedCollection<F::ValueSets>(*this);
}
ModelValueSet::Impl::ValueSetSequence& ModelValueSet::Impl::getValueSetsMutable() {
    return resolvedCollection<F::ValueSets>(*this);
}
bool ModelValueSet::Impl::hasValueSets() const { return hasElements<F::ValueSets>(*this); }


ModelValueSet::Impl::Storage::~Storage() = default;

// --- builder ---

ModelValueSet::Impl::BuilderImpl::~BuilderImpl() = default;

void ModelValueSet::Impl::BuilderImpl::doAddValueSets(ValueSet const& valueSet) { m_valueSets.push_back(valueSet); }
void ModelValueSet::Impl::BuilderImpl::doClearValueSets() { m_valueSets.clear(); }

long ModelValueSet::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value) {
    return pendingSetOrAdd<Impl>(*this, property, value);
}
long ModelValueSet::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property, SubBuilder& builder) {
    return pendingSetOrAdd<Impl>(*this, property, builder);
}

ModelValueSet::Builder::Builder(qm::zero::Model const& model) : Impl::BuilderBase<Builder>(model, Impl::FEATURE_COUNT) {}
ModelValueSet::Builder::Builder() : Impl::BuilderBase<Builder>(Impl::FEATURE_COUNT) {}
ModelValueSet::Builder::~Builder() = default;
qm::zero::meta::Class ModelValueSet::Builder::getMetaClass() const { return ModelValueSet::metaClass(); }

// --- constrainables ---

ModelValueSet::Constrainables::Constrainables(qm::zero::query::AbstractQuery& query,
                                              qm::zero::meta::Class const& metaClass,
                                              qm::zero::query::SearchClassMatchMode mode)
    : qm::zero::ModelElement::Constrainables(query, metaClass, mode),
      instanceModel(qm::zero::query::InstanceAttachment(*this), F::InstanceModel_::property()),
      valueSets(qm::zero::query::InstanceAttachment(*this), F::ValueSets::property()) {}

ModelValueSet::Constrainables::Constrainables(
    std::pair<qm::zero::query::AbstractQuery*, qm::zero::query::SearchClassMatchMode> const& queryAndMode)
    : Constrainables(*queryAndMode.first, ModelValueSet::metaClass(), queryAndMode.second) {}

} // namespace corvane::analysis

template class corvane::analysis::internal::ElementBase<corvane::analysis::ModelValueSet::Impl,
                                                         qm::zero::ModelElement::Impl>;
template class corvane::analysis::internal::StorageBase<corvane::analysis::ModelValueSet::Impl,
                                                         qm::zero::ModelElement::Impl::Storage>;
