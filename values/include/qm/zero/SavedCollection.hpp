#pragma once

// The undo storage's slot for one collection feature. A class's Storage declares one per
// collection feature and its four undo operations each call the slot once:
//
//   qm::zero::SavedCollection<Box::ItemMap> items;                         // in X::Impl::Storage
//   copyValue:             s->items.save(*m_items);
//   copyStateFromStorage:  if (s->isChanged(i)) s->items.restore();
//   getOldValue:           if (isChanged(i)) return items.oldValue(property);
//   revertUnchanged:       if (isChanged(i) && items.unchanged(*e.m_items)) clearChanged(i);
//
// Saving is O(1): the slot keeps the edits that undo what the live collection goes through (see
// internal/UndoJournal.hpp), and a copy without owner is made only when the old value is read.

#include "qm/zero/AbstractOwnedCollection.hpp"
#include "qm/zero/Value.hpp"
#include "qm/zero/internal/UndoJournal.hpp"

#include <memory>

namespace qm::zero {

namespace internal {
// The journal of a collection of kind C, named through C so that a slot can be declared where C
// is still incomplete (a storage in the header of the class its collection holds).
template <class C>
class SavedJournal final : public UndoJournal<typename C::JournalDomain> {
public:
    using UndoJournal<typename C::JournalDomain>::UndoJournal;
};
} // namespace internal

// One pointer and no virtual table: a storage with a slot per collection feature pays eight
// bytes a feature until one is saved.
template <class C>
class SavedCollection {
public:
    using Collection = C;

    SavedCollection() = default;
    SavedCollection(SavedCollection const&) = delete;
    SavedCollection& operator=(SavedCollection const&) = delete;

    // The live collection's contents now are the old value.
    void save(C const& live) { m_journal = std::make_unique<internal::SavedJournal<C>>(live); }

    bool isSaved() const noexcept { return m_journal != nullptr; }

    // The live collection the slot was saved from takes the old value back, without announcing
    // it or touching other ends.
    void restore() {
        if (m_journal) {
            m_journal->restore();
        }
    }

    // The old value, a collection of the live one's kind without owner, owned by the slot.
    C& oldCollection() const { return static_cast<C&>(m_journal->oldValue()); }

    // The old value as the feature's collection Value; a no-value when nothing was saved.
    Value oldValue(meta::Property const& property) const {
        if (!m_journal) {
            return Value();
        }
        return Value(ValueMeta(property), static_cast<AbstractOwnedCollection*>(&oldCollection()));
    }

    // The undo records' rule for a collection's changed bit: it may be cleared when the old value
    // and the live collection are both empty, or (where the kind compares single entries) both
    // hold exactly one entry and it is the same. Larger collections stay changed. Pending proxies
    // on either side keep the bit too: a proxy that came or went is a change to undo.
    bool unchanged(C const& live) const {
        if (!m_journal) {
            return live.journalSize() == 0 && live.journalPending() == 0;
        }
        if (m_journal->oldPending() != 0 || live.journalPending() != 0) {
            return false;
        }
        std::size_t const before = m_journal->oldSize();
        std::size_t const now = live.journalSize();
        if (before == 0 || now == 0) {
            return before == now;
        }
        using Domain = typename C::JournalDomain;
        if (!Domain::COMPARES_SINGLE_ENTRY || before != 1 || now != 1) {
            return false;
        }
        return Domain::sameSingleEntry(m_journal->oldValue(), live);
    }

private:
    std::unique_ptr<internal::SavedJournal<C>> m_journal;
};

} // namespace qm::zero
