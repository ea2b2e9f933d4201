#pragma once

// The collection factory registered for a plain value type: a sequence for an ordered feature,
// a set for an unordered one.

#include <qm/zero/PrimitiveSequence.hpp>
#include <qm/zero/PrimitiveSet.hpp>

namespace qm::zero::internal {

// A new collection owned by the caller; the owner is not counted, the property is.
template <class T>
AbstractOwnedCollection* createPrimitiveCollection(ModelElement const& owner, meta::Property const& property) {
    auto* propertyImpl = property.getImpl();
    if (propertyImpl && propertyImpl->isOrdered())
        return new PrimitiveSequence<T>(ModelElement::CollectionPrivateTag{}, owner.getImpl(), propertyImpl);
    return new PrimitiveSet<T>(ModelElement::CollectionPrivateTag{}, owner.getImpl(), propertyImpl);
}

} // namespace qm::zero::internal
