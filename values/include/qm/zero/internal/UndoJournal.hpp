#pragma once

// The old value of a collection feature in an undo record, kept as the edits that take the live
// collection back to it instead of as a copy: saving costs O(1) and each later change of the live
// collection one entry, so an edit of a large collection leaves an undo record of the size of
// the edit. A real copy is made only when someone reads the old value, or when the live
// collection is destroyed while the record still needs it.
//
// Every journal of one live collection sits in a chain ordered by save. The newest journal takes
// an entry for every change of the live collection from its save on, inside a transaction or not,
// so any journal of the chain is realised by undoing, on a copy of the live contents, the entries
// of the newer journals and then its own: the same state a copy taken at the save would hold.
//
// Restoring a journal into the live collection (rollback, undo, redo) undoes everything recorded
// after its save. The undoing edits are recorded like any change, in the newest journal (the redo
// record of an undo); a journal that goes hands its entries to the older one, where an entry
// followed by the one that undoes it cancels out, so an undo and its redo leave nothing behind and
// records stay of the size of the changes they describe.
//
// A Domain (the collection layer that owns the stored contents) provides:
//   using JournalEntry = ...;                           movable, with clone()
//   JournalEntry applyJournalEntry(JournalEntry&);     performs the entry's edit on the stored
//                                                      contents, announcing and recording nothing,
//                                                      and answers the entry that undoes it
//   JournalEntry swapContents(Domain& other);          exchanges the stored contents; answers the
//                                                      entry that undoes it
//   static bool undoes(JournalEntry const& later, JournalEntry const& earlier);
//   static bool merge(JournalEntry& earlier, JournalEntry& later);   optional, with isMerged,
//                                                      halves and unmerge: folds later into
//                                                      earlier (one entry doing both), noexcept
//   std::unique_ptr<Domain> ownerlessCopy() const;     same kind, property and settings, same
//                                                      contents, no owner
//   std::size_t journalSize() const;                   held entries
//   std::size_t journalPending() const;                pending proxies kept beside the entries
//   UndoJournal<Domain>*& newestJournal() const;       the live collection's newest journal
//   void journalRestored();                            after a restore changed the contents

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace qm::zero::internal {

template <class Domain>
class UndoJournal {
public:
    using Entry = typename Domain::JournalEntry;

    // Starts recording the live collection's changes; its contents now are the old value.
    explicit UndoJournal(Domain const& live)
        : m_live(const_cast<Domain*>(&live)), m_oldSize(saturated(live.journalSize())), m_oldPending(saturated(live.journalPending())) {
        UndoJournal*& newest = m_live->newestJournal();
        m_older = newest;
        if (m_older != nullptr) {
            m_older->m_newer = this;
        }
        newest = this;
    }

    UndoJournal(UndoJournal const&) = delete;
    UndoJournal& operator=(UndoJournal const&) = delete;

    // Leaves the chain. The entries still matter to an older journal, which takes them over: they
    // were made after its save.
    ~UndoJournal() {
        if (m_live != nullptr) {
            leaveChain();
        }
        clearEntries();
        freeRare();
    }

    // An entry for a change the live collection just made; called on the newest journal only.
    void record(Entry&& entry) { append(std::move(entry)); }

    // Room for one more entry, so that the next record cannot fail: a change that has no way back
    // once made (an entry filed or unlinked) makes the room before it touches the contents.
    void prepareRecord() {
        if (m_count > 0) {
            reserveRest();
        }
    }

    // Entries (pending proxies) of the old value as 0, 1, or 2 for more: the records tell only none,
    // one and more apart.
    std::size_t oldSize() const noexcept { return m_oldSize; }
    std::size_t oldPending() const noexcept { return m_oldPending; }

    // The old value as a real collection without owner, made on first use and kept.
    Domain& oldValue() const {
        if (head() == nullptr) {
            reshape(m_capacityLog, true);
        }
        if (!head()->realised) {
            head()->realised = realise();
        }
        return *head()->realised;
    }

    // The live collection takes the old value back. Announces nothing and touches no other end.
    void restore() {
        if (m_live == nullptr) {
            return;
        }
        if (m_newer == nullptr) {
            // Nothing was saved after this one (a rollback): the entries are undone and dropped,
            // as the undoing edits would cancel them.
            while (m_count > 0) {
                Entry undo = popEntry();
                m_live->applyJournalEntry(undo);
            }
            m_live->journalRestored();
            return;
        }
        // The newer journals' entries (the redo record of an undo, an undo followed by another)
        // usually just undo this journal's last entries again; what is left of this journal is
        // then undone in place. The undoing edits are changes like any other: the newest journal
        // records them, and this journal keeps its entries for the older ones.
        std::size_t remaining = m_count;
        bool direct = true;
        UndoJournal* newest = this;
        for (UndoJournal* j = m_newer; j != nullptr; j = j->m_newer) {
            newest = j;
            for (std::size_t i = 0; i < j->m_count; ++i) {
                if (direct && remaining > 0 && Domain::undoes(j->entryAt(i), entryAt(remaining - 1))) {
                    --remaining;
                } else {
                    direct = false;
                }
            }
        }
        if (direct) {
            while (remaining > 0) {
                Entry undo = entryAt(--remaining).clone();
                newest->record(m_live->applyJournalEntry(undo));
            }
        } else {
            // Later changes are still in the contents: the old value is made and swapped in.
            std::unique_ptr<Domain> old = realise();
            newest->record(m_live->swapContents(*old));
        }
        m_live->journalRestored();
    }

    // Called by the live collection before it goes: every journal of its chain makes its copy
    // while the contents are still there (when `realise`), then the chain is dissolved.
    static void liveDestroyed(UndoJournal* newest, bool realise) noexcept {
        for (UndoJournal* j = realise ? newest : nullptr; j != nullptr; j = j->m_older) {
            try {
                j->oldValue();
            } catch (...) {
                // Without memory for the copy the old value is lost; the record stays consistent.
            }
        }
        for (UndoJournal* j = newest; j != nullptr;) {
            UndoJournal* older = j->m_older;
            j->m_live = nullptr;
            j->m_older = nullptr;
            j->m_newer = nullptr;
            j->clearEntries();
            j = older;
        }
    }

    // Entries held, for tests of the record's size.
    std::size_t entryCount() const noexcept { return m_count; }

private:
    // What few records need, in one block made on first use: the entries after the first (one
    // transaction making several edits of one collection) and, ahead of them once the old value
    // was read, the realised copy. The block is replaced by one of 2n + 1 entries when its n are
    // used (1, 3, 7, 15, ...): a parent given eight children in one transaction keeps its seven
    // later entries in three blocks made, where a vector beside the copy's pointer made five (the
    // pointers' block and capacities 1, 2, 4, 8). The capacity's exponent and whether the copy's
    // place leads sit in the journal's spare bytes, so a second entry takes a block of its size
    // alone (24 bytes for a map's edit, where a head with the copy's pointer and the capacity made
    // it 40).
    struct Head {
        std::unique_ptr<Domain> realised;
    };
    static_assert(sizeof(Head) % alignof(Entry) == 0 && alignof(Entry) <= alignof(std::max_align_t), "entries follow the block's head");
    static_assert(std::is_nothrow_move_constructible_v<Entry>, "entries move into a grown block without failing");

    static uint8_t saturated(std::size_t n) noexcept { return n > 2 ? uint8_t{2} : static_cast<uint8_t>(n); }

    std::size_t capacity() const noexcept { return (std::size_t{1} << m_capacityLog) - 1; }
    Head* head() const noexcept { return m_withHead ? static_cast<Head*>(m_rare) : nullptr; }
    Entry* rareEntries() const noexcept {
        auto* const base = static_cast<unsigned char*>(m_rare) + (m_withHead ? sizeof(Head) : 0);
        return std::launder(reinterpret_cast<Entry*>(base));
    }

    // Replaces the block by one of 2^log - 1 entries (with the head when withHead), moving the
    // entries and the copy over.
    void reshape(uint8_t log, bool withHead) const {
        std::size_t const entries = (std::size_t{1} << log) - 1;
        void* const raw = ::operator new((withHead ? sizeof(Head) : 0) + entries * sizeof(Entry));
        auto* const base = static_cast<unsigned char*>(raw);
        std::unique_ptr<Domain> realised;
        if (Head* const old = head()) {
            realised = std::move(old->realised);
        }
        if (withHead) {
            ::new (raw) Head{std::move(realised)};
        }
        Entry* const to = std::launder(reinterpret_cast<Entry*>(base + (withHead ? sizeof(Head) : 0)));
        std::size_t const used = m_count > 0 ? m_count - 1 : 0;
        if (m_rare != nullptr) {
            Entry* const from = rareEntries();
            for (std::size_t i = 0; i < used; ++i) {
                ::new (static_cast<void*>(to + i)) Entry(std::move(from[i]));
                from[i].~Entry();
            }
            freeRare();
        }
        m_rare = raw;
        m_capacityLog = log;
        m_withHead = withHead;
    }

    // The block goes; its entries were destroyed or moved out before.
    void freeRare() const noexcept {
        if (m_rare != nullptr) {
            if (Head* const h = head()) {
                h->~Head();
            }
            ::operator delete(m_rare);
            m_rare = nullptr;
            m_capacityLog = 0;
            m_withHead = false;
        }
    }

    // Room for one more entry after the first.
    void reserveRest() {
        std::size_t const used = m_count - 1;
        if (m_rare != nullptr && used < capacity()) {
            return;
        }
        reshape(static_cast<uint8_t>(m_capacityLog + 1), m_withHead);
    }

    Entry& entryAt(std::size_t i) noexcept { return i == 0 ? m_first : rareEntries()[i - 1]; }
    Entry const& entryAt(std::size_t i) const noexcept { return i == 0 ? m_first : rareEntries()[i - 1]; }

    void pushEntry(Entry&& entry) {
        if (m_count == 0) {
            ::new (static_cast<void*>(&m_first)) Entry(std::move(entry));
        } else {
            reserveRest();
            ::new (static_cast<void*>(rareEntries() + (m_count - 1))) Entry(std::move(entry));
        }
        ++m_count;
    }

    Entry popEntry() {
        Entry& held = entryAt(m_count - 1);
        Entry last = std::move(held);
        held.~Entry();
        --m_count;
        return last;
    }

    void clearEntries() noexcept {
        for (std::size_t i = 1; i < m_count; ++i) {
            rareEntries()[i - 1].~Entry();
        }
        if (m_count > 0) {
            m_first.~Entry();
        }
        m_count = 0;
    }

    // Leaves the chain. The entries still matter to an older journal, which takes them over: they
    // were made after its save.
    void leaveChain() {
        if (m_older != nullptr) {
            for (std::size_t i = 0; i < m_count; ++i) {
                m_older->append(std::move(entryAt(i)));
            }
            m_older->m_newer = m_newer;
        }
        if (m_newer != nullptr) {
            m_newer->m_older = m_older;
        } else {
            m_live->newestJournal() = m_older;
        }
    }

    // An entry that undoes the last one cancels it: the pair changes nothing. Entries a newer journal hands over when it goes follow this one's in time, so an undo
    // followed by its redo cancels out here.
    // An entry that the domain folds into the last one takes no room of its own; the room made
    // for it goes when nothing else uses it.
    void append(Entry&& entry) {
        if constexpr (requires(Entry& e) { Domain::merge(e, e); }) {
            if (Domain::isMerged(entry)) {
                auto [first, second] = Domain::halves(entry);
                append(std::move(first));
                append(std::move(second));
                return;
            }
            if (m_count > 0 && Domain::unmerge(entryAt(m_count - 1), entry)) {
                return;
            }
        }
        if (m_count > 0 && Domain::undoes(entry, entryAt(m_count - 1))) {
            popEntry();
            return;
        }
        if constexpr (requires(Entry& e) { Domain::merge(e, e); }) {
            if (m_count > 0 && Domain::merge(entryAt(m_count - 1), entry)) {
                if (m_count == 1 && !m_withHead) {
                    freeRare();
                }
                return;
            }
        }
        pushEntry(std::move(entry));
    }

    // The live contents with every entry from the newest back to this journal's undone.
    std::unique_ptr<Domain> realise() const {
        if (m_live == nullptr) {
            // Only after the copy failed for want of memory when the live collection went.
            throw std::bad_alloc();
        }
        std::unique_ptr<Domain> copy = m_live->ownerlessCopy();
        UndoJournal const* newest = this;
        while (newest->m_newer != nullptr) {
            newest = newest->m_newer;
        }
        for (UndoJournal const* j = newest;; j = j->m_older) {
            for (std::size_t i = j->m_count; i-- > 0;) {
                Entry undo = j->entryAt(i).clone();
                copy->applyJournalEntry(undo);
            }
            if (j == this) {
                break;
            }
        }
        return copy;
    }

    // Most records hold one edit: it is kept inline, and the rest behind one pointer with the
    // realised copy, so a journal of one element collection is 80 bytes (88 with the allocator's
    // rounding), where a small vector's header and a pointer of its own made it 104.
    Domain* m_live;
    UndoJournal* m_older = nullptr;
    UndoJournal* m_newer = nullptr;
    uint32_t m_count = 0;
    uint8_t m_oldSize;
    uint8_t m_oldPending;
    // The block's shape: 2^m_capacityLog - 1 entries, after the head when m_withHead.
    mutable uint8_t m_capacityLog = 0;
    mutable bool m_withHead = false;
    union {
        Entry m_first;
    };
    mutable void* m_rare = nullptr;
};

} // namespace qm::zero::internal
