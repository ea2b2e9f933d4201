#include "corvane/analysis/ValueSet.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;

using F = ValueSet::Impl::Features;

CORVANE_HANDLE_DEFINITIONS(ValueSet, CORVANE_VALUE_SET_FEATURES)
CORVANE_ELEMENT_CONSTRUCTORS(ValueSet)
CORVANE_FEATURE_DEFINITIONS(CORVANE_VALUE_SET_FEATURES, ValueSet, qm::zero::ModelElement::Constrainables)

void ValueSet::Impl::setParentSetUUID(std::u16string const& uuid) {
    checkNotProxy(*this);
    if (uuid == m_parentSetUUID) {
        return;
    }
    rekeyInOwner<F::Instance>(*this, uuid, [&] {
        notifyModifying(PARENT_SET_UUID);
        m_parentSetUUID = uuid;
    });
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::ValueSet, qm::zero::ModelElement);
