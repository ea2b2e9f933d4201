#pragma once

// The collection an analysis element class offers the framework for a collection-valued property
// of its type: a sequence for an ordered property, a set otherwise. Such a collection never has an
// opposite end; containment bookkeeping still follows the property.

#include "qm/zero/ElementSequence.hpp"
#include "qm/zero/UnorderedElementSet.hpp"

namespace corvane::analysis {

struct CollectionFactories {
    // The caller owns the new collection and deletes it through its virtual destructor.
    template <class X>
    static qm::zero::AbstractOwnedCollection* createCollection(qm::zero::ModelElement const& owner,
                                                               qm::zero::meta::Property const& property) {
        qm::zero::ModelElement::Impl* const ownerImpl = qm::zero::internal::implOf(owner);
        qm::zero::meta::Property::Impl* const propertyImpl = property.getImpl();
        if (propertyImpl->isOrdered()) {
            return new qm::zero::ElementSequence<X>(qm::zero::ModelElement::CollectionPrivateTag{}, ownerImpl,
                                                    propertyImpl->isUnique(), propertyImpl, nullptr);
        }
        return new qm::zero::UnorderedElementSet<X>(qm::zero::ModelElement::CollectionPrivateTag{}, ownerImpl,
                                                    propertyImpl, nullptr);
    }
};

} // namespace corvane::analysis
