#include "qm/zero/internal/ElementCollectionBase.hpp"

#include "qm/zero/internal/CollectionAccess.hpp"

#include <memory>

namespace qm::zero::internal {

// A reading caller may be the first to ask; collections are only ever made as non-const objects,
// so the const path may fill the slot. The view is made before the block that keeps it, so a
// failure of either leaves neither.
GenericCollectionInterface* ElementCollectionBase::getGenericInterface() const {
    SeldomParts const* const block = seldomBlock();
    if (block != nullptr && block->view != nullptr) {
        return block->view;
    }
    std::unique_ptr<GenericCollectionInterface> view(const_cast<ElementCollectionBase*>(this)->makeGenericInterface());
    SeldomParts& parts = seldomParts();
    parts.view = view.release();
    return parts.view;
}

void ElementCollectionBase::bookkeepEntering(ModelElement::Impl* element) {
    ModelElement::Impl* const owner = ownerImpl();
    if (owner == nullptr) {
        return;
    }
    if (oppositeImpl() != nullptr) {
        meta::Property const opposite = propertyHandle(oppositeImpl());
        owner->_inverseAddThis(element, opposite, false);
    } else if (isComposite()) {
        owner->_setContainedByThis(element, getCollectionProperty());
    }
}

void ElementCollectionBase::bookkeepLeaving(ModelElement::Impl* element) {
    if (ownerImpl() == nullptr) {
        return;
    }
    if (oppositeImpl() != nullptr) {
        ModelElement const owner = elementHandle(ownerImpl());
        meta::Property const opposite = propertyHandle(oppositeImpl());
        element->inverseRemove(owner, opposite);
    } else if (isComposite()) {
        element->basicSetContainer(nullptr, meta::Property(), ModelElement::Impl::NO_INDEX);
    }
}

} // namespace qm::zero::internal
