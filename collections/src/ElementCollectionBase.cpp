#include "qm/zero/internal/ElementCollectionBase.hpp"

#include "qm/zero/internal/CollectionAccess.hpp"

namespace qm::zero::internal {

// A reading caller may be the first to ask; collections are only ever made as non-const objects,
// so the const path may fill the slot.
GenericCollectionInterface* ElementCollectionBase::getGenericInterface() const {
    if (m_genericInterface == nullptr) {
        auto* const self = const_cast<ElementCollectionBase*>(this);
        self->m_genericInterface = self->makeGenericInterface();
    }
    return m_genericInterface;
}

void ElementCollectionBase::bookkeepEntering(ModelElement::Impl* element) {
    ModelElement::Impl* const owner = ownerImpl();
    if (owner == nullptr) {
        return;
    }
    if (m_opposite != nullptr) {
        meta::Property const opposite = propertyHandle(m_opposite);
        owner->_inverseAddThis(element, opposite, false);
    } else if (isComposite()) {
        owner->_setContainedByThis(element, getCollectionProperty());
    }
}

void ElementCollectionBase::bookkeepLeaving(ModelElement::Impl* element) {
    if (ownerImpl() == nullptr) {
        return;
    }
    if (m_opposite != nullptr) {
        ModelElement const owner = elementHandle(ownerImpl());
        meta::Property const opposite = propertyHandle(m_opposite);
        element->inverseRemove(owner, opposite);
    } else if (isComposite()) {
        element->basicSetContainer(nullptr, meta::Property(), ModelElement::Impl::NO_INDEX);
    }
}

} // namespace qm::zero::internal
