#pragma once

// How an element's collections are made, and how an undo record keeps the old value of one. Every
// storage saves, restores, answers and compares its collection slots through these four functions
// only, so a change of how old collection values are kept is an edit here.

#include "corvane/analysis/internal/Accessors.hpp"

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
        return std::make_unique<C>(tag, typename C::KeyGetter(Row::key), owner, property, opposite);
    } else if constexpr (SequenceCollection<C>) {
        return std::make_unique<C>(tag, owner, property->isUnique(), property, opposite);
    } else {
        return std::make_unique<C>(tag, owner, property, opposite);
    }
}

// Before the first change in a transaction: a non-empty collection is copied into an owner-less
// collection of its kind, an empty one saves nothing.
template <class Row>
void saveCollection(ElementImpl const& owner, typename Row::Type const& live, std::unique_ptr<typename Row::Type>& slot) {
    if (live.empty()) {
        return;
    }
    slot = makeCollection<Row>(nullptr);
    owner._basicCopyValues(slot.get(), &live);
}

// Undo and redo: nothing saved stands for an empty collection.
template <class C>
void restoreCollection(ElementImpl const& owner, C& live, std::unique_ptr<C> const& slot) {
    owner._basicCopyValues(&live, slot.get());
}

// The old value as the framework reads it; an empty copy is made when nothing was saved.
template <class Row>
qm::zero::Value oldCollectionValue(std::unique_ptr<typename Row::Type> const& slot) {
    auto& kept = const_cast<std::unique_ptr<typename Row::Type>&>(slot);
    if (!kept) {
        kept = makeCollection<Row>(nullptr);
    }
    return qm::zero::Value(qm::zero::ValueMeta(Row::property()),
                           static_cast<qm::zero::AbstractOwnedCollection*>(kept.get()));
}

// Whether the collection came back to its saved value, judged only in the cheap cases: both empty,
// or both holding the same single entry (a keyed one also under the same key). An empty saved
// copy (made when the old value was read) counts as nothing saved, so the answer does not depend
// on whether anybody asked for the old value first.
template <class C>
bool unchangedCollection(C const& live, std::unique_ptr<C> const& slot) {
    if (!slot || slot->empty()) {
        return live.empty();
    }
    if (slot->elements().size() != 1 || live.elements().size() != 1) {
        return false;
    }
    if constexpr (SequenceCollection<C>) {
        // Read through the iterator, which resolves a proxy the copy holds.
        return (*slot->begin()).getImpl() == (*live.begin()).getImpl();
    } else if constexpr (KeyedCollection<C>) {
        auto const& saved = *slot->elements().begin();
        auto const& now = *live.elements().begin();
        return saved.first == now.first && saved.second.getImpl() == now.second.getImpl();
    } else {
        return slot->elements().begin()->getImpl() == live.elements().begin()->getImpl();
    }
}

} // namespace corvane::analysis::internal
