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
//   std::unique_ptr<Domain> ownerlessCopy() const;     same kind, property and settings, same
//                                                      contents, no owner
//   std::size_t journalSize() const;                   held entries
//   std::size_t journalPending() const;                pending proxies kept beside the entries
//   UndoJournal<Domain>*& newestJournal() const;       the live collection's newest journal
//   void journalRestored();                            after a restore changed the contents

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qm::zero::internal {

template <class Domain>
class UndoJournal {
public:
    using Entry = typename Domain::JournalEntry;

    // Starts recording the live collection's changes; its contents now are the old value.
    explicit UndoJournal(Domain const& live)
        : live_(const_cast<Domain*>(&live)), oldSize_(live.journalSize()), oldPending_(live.journalPending()) {
        UndoJournal*& newest = live_->newestJournal();
        older_ = newest;
        if (older_ != nullptr) {
            older_->newer_ = this;
        }
        newest = this;
    }

    UndoJournal(UndoJournal const&) = delete;
    UndoJournal& operator=(UndoJournal const&) = delete;

    // Leaves the chain. The entries still matter to an older journal, which takes them over: they
    // were made after its save.
    ~UndoJournal() {
        if (live_ == nullptr) {
            return;
        }
        if (older_ != nullptr) {
            older_->takeOver(std::move(entries_));
            older_->newer_ = newer_;
        }
        if (newer_ != nullptr) {
            newer_->older_ = older_;
        } else {
            live_->newestJournal() = older_;
        }
    }

    // An entry for a change the live collection just made; called on the newest journal only.
    void record(Entry&& entry) { append(std::move(entry)); }

    // Entries and pending proxies of the old value.
    std::size_t oldSize() const noexcept { return oldSize_; }
    std::size_t oldPending() const noexcept { return oldPending_; }

    // The old value as a real collection without owner, made on first use and kept.
    Domain& oldValue() const {
        if (!realised_) {
            realised_ = realise();
        }
        return *realised_;
    }

    // The live collection takes the old value back. Announces nothing and touches no other end.
    void restore() {
        if (live_ == nullptr) {
            return;
        }
        if (newer_ == nullptr) {
            // Nothing was saved after this one (a rollback): the entries are undone and dropped,
            // as the undoing edits would cancel them.
            while (!entries_.empty()) {
                Entry undo = std::move(entries_.back());
                entries_.pop_back();
                live_->applyJournalEntry(undo);
            }
            live_->journalRestored();
            return;
        }
        // The newer journals' entries (the redo record of an undo, an undo followed by another)
        // usually just undo this journal's last entries again; what is left of this journal is
        // then undone in place. The undoing edits are changes like any other: the newest journal
        // records them, and this journal keeps its entries for the older ones.
        std::size_t remaining = entries_.size();
        bool direct = true;
        UndoJournal* newest = this;
        for (UndoJournal* j = newer_; j != nullptr; j = j->newer_) {
            newest = j;
            for (Entry const& later : j->entries_) {
                if (direct && remaining > 0 && Domain::undoes(later, entries_[remaining - 1])) {
                    --remaining;
                } else {
                    direct = false;
                }
            }
        }
        if (direct) {
            while (remaining > 0) {
                Entry undo = entries_[--remaining].clone();
                newest->record(live_->applyJournalEntry(undo));
            }
        } else {
            // Later changes are still in the contents: the old value is made and swapped in.
            std::unique_ptr<Domain> old = realise();
            newest->record(live_->swapContents(*old));
        }
        live_->journalRestored();
    }

    // Called by the live collection before it goes: every journal of its chain makes its copy
    // while the contents are still there (when `realise`), then the chain is dissolved.
    static void liveDestroyed(UndoJournal* newest, bool realise) noexcept {
        for (UndoJournal* j = realise ? newest : nullptr; j != nullptr; j = j->older_) {
            try {
                j->oldValue();
            } catch (...) {
                // Without memory for the copy the old value is lost; the record stays consistent.
            }
        }
        for (UndoJournal* j = newest; j != nullptr;) {
            UndoJournal* older = j->older_;
            j->live_ = nullptr;
            j->older_ = nullptr;
            j->newer_ = nullptr;
            j->entries_.clear();
            j = older;
        }
    }

    // Entries held, for tests of the record's size.
    std::size_t entryCount() const noexcept { return entries_.size(); }

private:
    // An entry that undoes the last one cancels it: the pair changes nothing.
    void append(Entry&& entry) {
        if (!entries_.empty() && Domain::undoes(entry, entries_.back())) {
            entries_.pop_back();
            return;
        }
        entries_.push_back(std::move(entry));
    }

    // The entries of a journal saved after this one that goes: they follow this one's in time, so
    // an undo followed by its redo cancels out here.
    void takeOver(boost::container::small_vector<Entry, 1>&& later) {
        for (Entry& entry : later) {
            append(std::move(entry));
        }
    }

    // The live contents with every entry from the newest back to this journal's undone.
    std::unique_ptr<Domain> realise() const {
        if (live_ == nullptr) {
            // Only after the copy failed for want of memory when the live collection went.
            throw std::bad_alloc();
        }
        std::unique_ptr<Domain> copy = live_->ownerlessCopy();
        UndoJournal const* newest = this;
        while (newest->newer_ != nullptr) {
            newest = newest->newer_;
        }
        for (UndoJournal const* j = newest;; j = j->older_) {
            for (auto it = j->entries_.rbegin(); it != j->entries_.rend(); ++it) {
                Entry undo = it->clone();
                copy->applyJournalEntry(undo);
            }
            if (j == this) {
                break;
            }
        }
        return copy;
    }

    Domain* live_;
    UndoJournal* older_ = nullptr;
    UndoJournal* newer_ = nullptr;
    std::size_t oldSize_;
    std::size_t oldPending_;
    // Most records hold one edit: it is kept inline.
    boost::container::small_vector<Entry, 1> entries_;
    mutable std::unique_ptr<Domain> realised_;
};

} // namespace qm::zero::internal
