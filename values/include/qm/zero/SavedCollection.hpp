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

// The slot's operations on the collection's base class, for code that walks a table of features
// of several kinds; the live collection must be of the slot's kind.
class SavedCollectionBase {
public:
    virtual ~SavedCollectionBase() = default;
    virtual void saveFrom(AbstractOwnedCollection const& live) = 0;
    virtual void restore() = 0;
    virtual Value oldValue(meta::Property const& property) const = 0;
    virtual bool unchangedFrom(AbstractOwnedCollection const& live) const = 0;

protected:
    SavedCollectionBase() = default;
    SavedCollectionBase(SavedCollectionBase const&) = default;
    SavedCollectionBase& operator=(SavedCollectionBase const&) = default;
};

template <class C>
class SavedCollection final : public SavedCollectionBase {
    using Domain = typename C::JournalDomain;

public:
    SavedCollection() = default;
    SavedCollection(SavedCollection const&) = delete;
    SavedCollection& operator=(SavedCollection const&) = delete;

    void saveFrom(AbstractOwnedCollection const& live) override { save(static_cast<C const&>(live)); }
    bool unchangedFrom(AbstractOwnedCollection const& live) const override { return unchanged(static_cast<C const&>(live)); }

    // The live collection's contents now are the old value.
    void save(C const& live) { m_journal = std::make_unique<internal::UndoJournal<Domain>>(live); }

    bool isSaved() const noexcept { return m_journal != nullptr; }

    // The live collection the slot was saved from takes the old value back, without announcing
    // it or touching other ends.
    void restore() override {
        if (m_journal) {
            m_journal->restore();
        }
    }

    // The old value, a collection of the live one's kind without owner, owned by the slot.
    C& oldCollection() const { return static_cast<C&>(m_journal->oldValue()); }

    // The old value as the feature's collection Value; a no-value when nothing was saved.
    Value oldValue(meta::Property const& property) const override {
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
        if (!Domain::COMPARES_SINGLE_ENTRY || before != 1 || now != 1) {
            return false;
        }
        return Domain::sameSingleEntry(m_journal->oldValue(), live);
    }

private:
    std::unique_ptr<internal::UndoJournal<Domain>> m_journal;
};

} // namespace qm::zero
