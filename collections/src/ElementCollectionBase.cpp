#include "qm/zero/internal/ElementCollectionBase.hpp"

#include "qm/zero/internal/CollectionAccess.hpp"

namespace qm::zero::internal {

void ElementCollectionBase::installGenericInterface(GenericCollectionInterface* view) noexcept {
    delete m_genericInterface;
    m_genericInterface = view;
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
