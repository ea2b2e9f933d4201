#include "corvane/analysis/ValueSet.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;

using F = ValueSet::Impl::Features;

// --- handle ---

CORVANE_CREATE_DEFINITION(ValueSet)

CORVANE_VALUE_SET_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, ValueSet)

// --- the element ---

ValueSet::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

ValueSet::Impl::Impl(BuilderImpl& level, boost::uuids::uuid const& uuid) : ElementBase(level.root(), uuid) {
    constructFields(level);
}

ValueSet::Impl::~Impl() { markDeleting(); }

void ValueSet::Impl::setParentSetUUID(std::u16string const& uuid) {
    checkNotProxy(*this);
    if (uuid == m_parentSetUUID) {
        return;
    }
    rekeyInOwner<F::Instance_>(*this, uuid, [&] {
        notifyModifying(PARENT_SET_UUID);
        m_parentSetUUID = uuid;
    });
}

ModelValueSet ValueSet::Impl::getParentSet() const { return resolvedReference<F::ParentSet>(*this); }
bool ValueSet::Impl::hasParentSet() const { return static_cast<bool>(m_parentSet); }
void ValueSet::Impl::basicSetParentSet(ModelValueSet const& parentSet) { basicSet<F::ParentSet>(*this, parentSet); }
void ValueSet::Impl::setParentSet(ModelValueSet const& parentSet) { setReference<F::ParentSet>(*this, parentSet); }

Instance ValueSet::Impl::getInstance() const { return containerOf<F::Instance_>(*this); }
bool ValueSet::Impl::hasInstance() const { return isContainedThrough<F::Instance_>(*this); }
void ValueSet::Impl::basicSetInstance(Instance const& instance) {
    internal::basicSetContainer<F::Instance_>(*this, instance);
}
void ValueSet::Impl::setInstance(Instance const& instance) { setContainer<F::Instance_>(*this, instance); }

CORVANE_DEFINE_COLLECTION_ACCESSORS(ValueSet, ValueMap, Values, Values)

PropertySetValue ValueSet::Impl::createIntoValues(PropertySetValue::BuilderWrapper const& wrapper,
                                                  boost::uuids::uuid const& uuid) {
    return createInto<F::Values>(*this, wrapper, uuid);
}

ValueSet::Impl::Storage::~Storage() = default;

// --- builder ---

CORVANE_BUILDER_DEFINITIONS(ValueSet)

std::u16string ValueSet::Impl::BuilderImpl::getParentSetUUID() const { return pendingValue<F::ParentSetUUID>(*this); }

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(ValueSet, qm::zero::ModelElement::Constrainables, CORVANE_VALUE_SET_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::ValueSet, qm::zero::ModelElement);
