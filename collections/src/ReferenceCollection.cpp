#include "qm/zero/ReferenceCollection.hpp"

namespace qm::zero {

// The adapter is deleted here and only here: the templates' own destructors leave it alone.
// Elements keep their other ends; the owner detaches its elements before it drops a collection.
ReferenceCollection::~ReferenceCollection() { delete seldomBlock(); }

ReferenceCollection::SeldomParts::~SeldomParts() { delete view; }

void ReferenceCollection::copyContents(AbstractOwnedCollection const& other) {
    basicCopyValues(static_cast<ReferenceCollection const&>(other));
}

void ReferenceCollection::genericAdd(ModelElement const& element) { getGenericInterface()->genericAdd(element); }

void ReferenceCollection::genericRemove(ModelElement const& element) { getGenericInterface()->genericRemove(element); }

std::vector<ModelElement> ReferenceCollection::getAllValuesAndProxies() const { return getAllValues(); }

GenericCollectionInterface* ReferenceCollection::getGenericInterface() const {
    SeldomParts const* const block = seldomBlock();
    return block != nullptr ? block->view : nullptr;
}

void ReferenceCollection::basicAddWithProxy(ModelElement const& element) { basicAdd(element); }

} // namespace qm::zero
