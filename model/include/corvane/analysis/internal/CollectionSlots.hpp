#pragma once

// How an element's collections are made, and how an undo record keeps the old value of one. Every
// storage saves, restores, answers and compares its collection slots through the four functions
// here only.

#include "corvane/analysis/internal/Accessors.hpp"

#include <qm/zero/SavedCollection.hpp>

#include <memory>

namespace corvane::analysis::internal {

// A collection of the row's kind: with this owner (null for an undo copy), the row's property,
// opposite and key getter; a sequence takes the property's unique flag.
template <class Row>
std::unique_ptr<typename Row::Type> makeCollection(ElementImpl* owner) {
    using C = typename Row::Type;
    qm::zero::ModelElement::CollectionPrivateTag const tag;
    meta::Property::Impl* const property = Row::property().getImpl();
    meta::Property::Impl* opposite = nullptr;
    if constexpr (hasOpposite<Row>) {
        opposite = Row::oppositeProperty().getImpl();
    }
    if constexpr (KeyedCollection<C>) {
        // One getter per row, shared by all its collections and their undo copies.
        static qm::zero::internal::KeptKeyGetter<typename C::KeyGetter> const kept(Row::key);
        return std::make_unique<C>(tag, kept.shared, owner, property, opposite);
    } else if constexpr (SequenceCollection<C>) {
        return std::make_unique<C>(tag, owner, property->isUnique(), property, opposite);
    } else {
        return std::make_unique<C>(tag, owner, property, opposite);
    }
}

// The undo record's slot of one collection feature: the collection's own saved old value
// (qm/zero/SavedCollection.hpp: a journal of the edits that undo what the live collection goes
// through, so saving and every later edit cost O(1)). It is one pointer, empty until the feature
// is first saved, and kept in the storage itself: a separate block per saved feature only held
// that pointer.
template <class C>
using SavedSlot = qm::zero::SavedCollection<C>;

// Before the first change in a transaction.
template <class C>
void saveCollection(C const& live, SavedSlot<C>& slot) {
    slot.save(live);
}

// Undo and redo: the live collection takes the saved value back, unannounced.
template <class C>
void restoreCollection(SavedSlot<C>& slot) {
    slot.restore();
}

// The old value as the framework reads it: an owner-less collection of the live one's kind.
template <class Row>
qm::zero::Value oldCollectionValue(SavedSlot<typename Row::Type> const& slot) {
    return slot.oldValue(Row::property());
}

// Whether the collection came back to its saved value, judged only in the cheap cases: both
// empty, or both holding the same single entry (a keyed one also under the same key). An empty
// old value counts as nothing saved, so the answer does not depend on whether anybody read the
// old value first.
template <class C>
bool unchangedCollection(C const& live, SavedSlot<C> const& slot) {
    return slot.isSaved() ? slot.unchanged(live) : live.empty();
}

} // namespace corvane::analysis::internal
