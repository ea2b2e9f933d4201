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
// A class with many collection features keeps one SavedCollections instead and calls the same
// operations on saved.slot<C>(i).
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

// The four undo operations on a saved journal (null: nothing saved), shared by both slot forms.
template <class C>
class SavedOperations {
public:
    using Collection = C;
    using Journal = internal::SavedJournal<C>;

    bool isSaved() const noexcept { return journal() != nullptr; }

    // The live collection the slot was saved from takes the old value back, without announcing
    // it or touching other ends.
    void restore() {
        if (Journal* const j = journal()) {
            j->restore();
        }
    }

    // The old value, a collection of the live one's kind without owner, owned by the slot.
    C& oldCollection() const { return static_cast<C&>(journal()->oldValue()); }

    // The old value as the feature's collection Value; a no-value when nothing was saved.
    Value oldValue(meta::Property const& property) const {
        if (!isSaved()) {
            return Value();
        }
        return Value(ValueMeta(property), static_cast<AbstractOwnedCollection*>(&oldCollection()));
    }

    // The undo records' rule for a collection's changed bit: it may be cleared when the old value
    // and the live collection are both empty, or (where the kind compares single entries) both
    // hold exactly one entry and it is the same. Larger collections stay changed. Pending proxies
    // on either side keep the bit too: a proxy that came or went is a change to undo.
    bool unchanged(C const& live) const {
        Journal const* const j = journal();
        if (j == nullptr) {
            return live.journalSize() == 0 && live.journalPending() == 0;
        }
        if (j->oldPending() != 0 || live.journalPending() != 0) {
            return false;
        }
        std::size_t const before = j->oldSize();
        std::size_t const now = live.journalSize();
        if (before == 0 || now == 0) {
            return before == now;
        }
        using Domain = typename C::JournalDomain;
        if (!Domain::COMPARES_SINGLE_ENTRY || before != 1 || now != 1) {
            return false;
        }
        return Domain::sameSingleEntry(j->oldValue(), live);
    }

protected:
    SavedOperations() = default;
    ~SavedOperations() = default;
    void setJournal(Journal* journal) noexcept { m_journal = journal; }
    Journal* journal() const noexcept { return m_journal; }

private:
    Journal* m_journal = nullptr;
};

// One pointer and no virtual table: a storage with a slot per collection feature pays eight
// bytes a feature until one is saved.
template <class C>
class SavedCollection : public SavedOperations<C> {
public:
    SavedCollection() = default;
    SavedCollection(SavedCollection const&) = delete;
    SavedCollection& operator=(SavedCollection const&) = delete;
    ~SavedCollection() { delete this->journal(); }

    // The live collection's contents now are the old value.
    void save(C const& live) {
        auto next = std::make_unique<internal::SavedJournal<C>>(live);
        delete this->journal();
        this->setJournal(next.release());
    }
};

namespace internal {
// A journal filed in a storage's list of saved collections, under its feature index.
class ListedJournal {
public:
    explicit ListedJournal(unsigned long feature) noexcept : m_feature(feature) {}
    ListedJournal(ListedJournal const&) = delete;
    ListedJournal& operator=(ListedJournal const&) = delete;
    virtual ~ListedJournal() = default;

    ListedJournal* m_next = nullptr;
    unsigned long m_feature;
};

template <class C>
class ListedSavedJournal final : public ListedJournal {
public:
    ListedSavedJournal(unsigned long feature, C const& live) : ListedJournal(feature), journal(live) {}
    SavedJournal<C> journal;
};
} // namespace internal

// The saved collections of one storage by feature index, for classes with many collection
// features: one pointer for all of them, and a journal node (its own 24 bytes more) per feature
// saved, where a slot per feature pays eight bytes for each feature whether saved or not.
// slot<C>(feature) answers the feature's slot, with the operations of SavedCollection<C>.
class SavedCollections {
public:
    SavedCollections() = default;
    SavedCollections(SavedCollections const&) = delete;
    SavedCollections& operator=(SavedCollections const&) = delete;
    ~SavedCollections() {
        while (m_first != nullptr) {
            internal::ListedJournal* const next = m_first->m_next;
            delete m_first;
            m_first = next;
        }
    }

    template <class C>
    class Slot : public SavedOperations<C> {
    public:
        // The live collection's contents now are the old value (replacing one saved before).
        void save(C const& live) {
            auto* const node = new internal::ListedSavedJournal<C>(m_feature, live);
            internal::ListedJournal** place = &m_list->m_first;
            while (*place != nullptr && (*place)->m_feature != m_feature) {
                place = &(*place)->m_next;
            }
            internal::ListedJournal* const old = *place;
            node->m_next = old != nullptr ? old->m_next : nullptr;
            *place = node;
            delete old;
            this->setJournal(&node->journal);
        }

    private:
        friend class SavedCollections;
        Slot(SavedCollections& list, unsigned long feature) noexcept : m_list(&list), m_feature(feature) {
            for (internal::ListedJournal* n = list.m_first; n != nullptr; n = n->m_next) {
                if (n->m_feature == feature) {
                    this->setJournal(&static_cast<internal::ListedSavedJournal<C>*>(n)->journal);
                    break;
                }
            }
        }
        SavedCollections* m_list;
        unsigned long m_feature;
    };

    // The slot of a feature whose collections are of kind C (always the same kind per feature).
    template <class C>
    Slot<C> slot(unsigned long feature) const noexcept {
        return Slot<C>(const_cast<SavedCollections&>(*this), feature);
    }

private:
    internal::ListedJournal* m_first = nullptr;
};

} // namespace qm::zero
