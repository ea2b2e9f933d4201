#pragma once

// The part every element collection shares over its container of element handles: the
// element class as collection type, emptiness, the unannounced clear and copy, and the bookkeeping of
// the other end for elements that enter or leave.

#include "qm/zero/ProxyIdHash.hpp"
#include "qm/zero/SaturatedBloomFilter.hpp"
#include "qm/zero/internal/CollectionAccess.hpp"
#include "qm/zero/internal/ElementCollectionBase.hpp"
#include "qm/zero/internal/ContainerEdits.hpp"
#include "qm/zero/internal/UndoJournal.hpp"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm::zero {

template <class T, class Container>
class TypedReferenceCollection : public internal::ElementCollectionBase {
public:
    using ElementType = T;
    using ContainerType = Container;
    // What the collection keeps: the container itself, or for a sequence a SlotVector.
    using Stored = typename internal::StoredContainer<Container>::type;
    // Pending proxies by identity (keyed and unordered collections; sequences keep theirs inline).
    using ProxyTable = std::unordered_map<ProxyId, T>;
    static constexpr bool KEEPS_PROXY_TABLE = !std::is_same_v<Container, std::vector<T>>;
    // The part of the seldom block (ReferenceCollection::SeldomParts) of this kind: the proxy
    // table, or a sequence's filter.
    using KindPart = std::conditional_t<KEEPS_PROXY_TABLE, ProxyTable, SaturatedBloomFilter>;

    // --- undo journal (see SavedCollection.hpp) ---
    using JournalDomain = TypedReferenceCollection;
    using Journal = internal::UndoJournal<TypedReferenceCollection>;
    using Edits = internal::ContainerEdits<Container>;
    using Slot = typename Edits::Slot;
    // What the container keeps beside it to find an entry (only multimaps keep anything).
    using Index = typename Edits::Index;

    // Contents an edit replaced as a whole: the container, the proxy table, or both.
    struct Contents {
        std::optional<Stored> container;
        Index index;
        bool withProxies = false;
        std::unique_ptr<ProxyTable> proxies;
    };

    // One undo edit: an entry of the container at a slot, a pending proxy, or whole contents. An
    // assignment keeps the element to put back and the one it displaces. The displaced element and
    // the whole contents share one word, which also tells the kind: an assignment's displaced
    // handle leaves its low three bits clear (a handle is one pointer to an aligned
    // implementation), every other kind sets them to its tag, beside the contents' address for
    // whole contents. An edit of a map or sequence is journaled in 24 bytes, of a multimap in 32,
    // where a kind in the tail took 32 and 40.
    struct JournalEntry {
        [[no_unique_address]] Slot slot;
        T element;

    private:
        union {
            T m_placed;
            std::uintptr_t m_word;
        };

        static_assert(sizeof(T) == sizeof(std::uintptr_t), "element handles hold one pointer");
        static constexpr std::uintptr_t TAG_BITS = 7;
        static std::uintptr_t tagOf(internal::EditKind k) noexcept { return static_cast<std::uintptr_t>(k) + 1; }
        std::uintptr_t word() const noexcept {
            std::uintptr_t w;
            std::memcpy(&w, static_cast<void const*>(&m_word), sizeof w);
            return w;
        }
        Contents* wholeAddress() const noexcept { return reinterpret_cast<Contents*>(word() & ~TAG_BITS); }

    public:
        // Maps whose keys are shared text fold a re-keying into one entry.
        static constexpr bool REFILES = [] {
            if constexpr (requires { Edits::REFILES; }) {
                return Edits::REFILES;
            } else {
                return false;
            }
        }();

        // An entry, erasure or pending proxy of one element.
        JournalEntry(internal::EditKind k, Slot const& s, T e) noexcept : slot(s), element(std::move(e)), m_word(tagOf(k)) {}
        // An assignment: `e` is put back, displacing `placed`.
        JournalEntry(Slot const& s, T e, T placed) noexcept : slot(s), element(std::move(e)), m_placed(std::move(placed)) {}
        // A re-keying: the element goes back from slot `to` to slot `s`.
        JournalEntry(Slot const& s, T e, Slot to) noexcept
            requires REFILES
            : slot(s), element(std::move(e)), m_word(Edits::slotWord(std::move(to)) | tagOf(internal::EditKind::REFILE)) {}
        // Whole contents.
        explicit JournalEntry(std::unique_ptr<Contents> whole) noexcept
            : slot(), m_word(reinterpret_cast<std::uintptr_t>(whole.release()) | tagOf(internal::EditKind::WHOLE)) {}

        JournalEntry(JournalEntry&& other) noexcept : slot(std::move(other.slot)), element(std::move(other.element)) {
            if (other.kind() == internal::EditKind::ASSIGN) {
                ::new (static_cast<void*>(&m_placed)) T(std::move(other.m_placed));
            } else {
                m_word = std::exchange(other.m_word, other.word() & TAG_BITS);
            }
        }
        JournalEntry& operator=(JournalEntry&& other) noexcept {
            if (this != &other) {
                this->~JournalEntry();
                ::new (static_cast<void*>(this)) JournalEntry(std::move(other));
            }
            return *this;
        }
        ~JournalEntry() {
            internal::EditKind const k = kind();
            if (k == internal::EditKind::ASSIGN) {
                m_placed.~T();
            } else if (k == internal::EditKind::WHOLE) {
                delete wholeAddress();
            } else if constexpr (REFILES) {
                if (k == internal::EditKind::REFILE) {
                    Edits::dropWord(word() & ~TAG_BITS);
                }
            }
        }

        internal::EditKind kind() const noexcept {
            std::uintptr_t const tag = word() & TAG_BITS;
            return tag == 0 ? internal::EditKind::ASSIGN : static_cast<internal::EditKind>(tag - 1);
        }
        T const& placed() const noexcept { return m_placed; }
        // The slot a re-keying takes the element from.
        Slot refiledFrom() const noexcept
            requires REFILES
        {
            return Edits::slotOfWord(word() & ~TAG_BITS);
        }
        T& placed() noexcept { return m_placed; }
        Contents& whole() const noexcept { return *wholeAddress(); }
        std::unique_ptr<Contents> takeWhole() noexcept {
            Contents* const taken = wholeAddress();
            m_word = tagOf(internal::EditKind::WHOLE);
            return std::unique_ptr<Contents>(taken);
        }

        JournalEntry clone() const {
            internal::EditKind const k = kind();
            if (k == internal::EditKind::ASSIGN) {
                return JournalEntry(slot, element, m_placed);
            }
            if constexpr (REFILES) {
                if (k == internal::EditKind::REFILE) {
                    return JournalEntry(slot, element, refiledFrom());
                }
            }
            if (k != internal::EditKind::WHOLE) {
                return JournalEntry(k, slot, element);
            }
            Contents const& from = whole();
            auto copy = std::make_unique<Contents>();
            copy->container = from.container;
            if (copy->container) {
                copy->index.rebuild(*copy->container);
            }
            copy->withProxies = from.withProxies;
            if (from.proxies) {
                copy->proxies = std::make_unique<ProxyTable>(*from.proxies);
            }
            return JournalEntry(std::move(copy));
        }
    };

    // Element collections compare a single entry when deciding that a feature is unchanged.
    static constexpr bool COMPARES_SINGLE_ENTRY = true;

    JournalEntry applyJournalEntry(JournalEntry& entry) {
        using internal::EditKind;
        switch (entry.kind()) {
        case EditKind::INSERT:
            Edits::insert(m_container, m_index, entry.slot, entry.element);
            return JournalEntry(EditKind::ERASE, entry.slot, std::move(entry.element));
        case EditKind::ERASE:
            return JournalEntry(EditKind::INSERT, entry.slot, Edits::erase(m_container, m_index, entry.slot, entry.element));
        case EditKind::ASSIGN: {
            T restored = entry.element;
            Edits::assign(m_container, m_index, entry.slot, entry.element);
            return JournalEntry(entry.slot, std::move(entry.element), std::move(restored));
        }
        case EditKind::INSERT_PROXY:
            if constexpr (KEEPS_PROXY_TABLE) {
                madeKindPart().emplace(proxyIdOf(entry.element), entry.element);
            }
            return JournalEntry(EditKind::ERASE_PROXY, entry.slot, std::move(entry.element));
        case EditKind::ERASE_PROXY:
            if constexpr (KEEPS_PROXY_TABLE) {
                kindPart()->erase(proxyIdOf(entry.element));
            }
            return JournalEntry(EditKind::INSERT_PROXY, entry.slot, std::move(entry.element));
        case EditKind::REFILE:
            if constexpr (JournalEntry::REFILES) {
                // Filed at the old slot first: should that fail, the element is still at the new one.
                Slot from = entry.refiledFrom();
                Edits::insert(m_container, m_index, entry.slot, entry.element);
                T held = Edits::erase(m_container, m_index, from, entry.element);
                return JournalEntry(std::move(from), std::move(held), entry.slot);
            }
            [[fallthrough]];
        case EditKind::WHOLE:
        default:
            swapContents(entry.whole());
            return JournalEntry(entry.takeWhole());
        }
    }

    JournalEntry swapContents(TypedReferenceCollection& other) {
        auto displaced = std::make_unique<Contents>();
        std::unique_ptr<KindPart>* const proxies = proxySlotFor(other.kindPart() != nullptr);
        // Moving the containers keeps their iterators, so each index moves with its container.
        displaced->container.emplace(std::move(m_container));
        displaced->index.swap(m_index);
        displaced->withProxies = true;
        m_container = std::move(other.m_container);
        m_index.swap(other.m_index);
        if constexpr (KEEPS_PROXY_TABLE) {
            if (proxies != nullptr) {
                displaced->proxies = std::move(*proxies);
                *proxies = other.takeKindPart();
            }
        }
        return JournalEntry(std::move(displaced));
    }

    static bool undoes(JournalEntry const& later, JournalEntry const& earlier) {
        using internal::EditKind;
        if constexpr (JournalEntry::REFILES) {
            if (later.kind() == EditKind::REFILE || earlier.kind() == EditKind::REFILE) {
                return later.kind() == earlier.kind() && internal::implOf(later.element) == internal::implOf(earlier.element) &&
                       Edits::sameSlot(later.slot, earlier.refiledFrom()) && Edits::sameSlot(later.refiledFrom(), earlier.slot);
            }
        }
        if (later.kind() == EditKind::WHOLE || later.kind() != internal::oppositeKind(earlier.kind()) ||
            !Edits::sameSlot(later.slot, earlier.slot)) {
            return false;
        }
        if (later.kind() == EditKind::ASSIGN) {
            return internal::implOf(later.element) == internal::implOf(earlier.placed()) &&
                   internal::implOf(later.placed()) == internal::implOf(earlier.element);
        }
        return internal::implOf(later.element) == internal::implOf(earlier.element);
    }

    // A re-keying, an element's erase under one key (`earlier` puts it back) followed by its insert
    // under another (`later` takes it out), becomes one entry in place of the earlier.
    static bool merge(JournalEntry& earlier, JournalEntry& later) noexcept {
        if constexpr (JournalEntry::REFILES) {
            if (earlier.kind() == internal::EditKind::INSERT && later.kind() == internal::EditKind::ERASE &&
                internal::implOf(earlier.element) == internal::implOf(later.element) && !Edits::sameSlot(earlier.slot, later.slot)) {
                earlier = JournalEntry(earlier.slot, std::move(earlier.element), std::move(later.slot));
                return true;
            }
        }
        return false;
    }

    // A re-keying entry stands for the erase's entry and the insert's after it: a journal takes one
    // arriving as those two, and an insert's entry taking the element out of the key it was just
    // filed under cancels the second, as with two entries. The journal's entries and their keys'
    // blocks come out as they did with two entries.
    static bool isMerged(JournalEntry const& entry) noexcept {
        if constexpr (JournalEntry::REFILES) {
            return entry.kind() == internal::EditKind::REFILE;
        } else {
            return false;
        }
    }
    static std::pair<JournalEntry, JournalEntry> halves(JournalEntry const& merged) noexcept {
        if constexpr (JournalEntry::REFILES) {
            return {JournalEntry(internal::EditKind::INSERT, merged.slot, merged.element),
                    JournalEntry(internal::EditKind::ERASE, merged.refiledFrom(), merged.element)};
        } else {
            return {merged.clone(), merged.clone()};
        }
    }
    static bool unmerge(JournalEntry& last, JournalEntry const& later) noexcept {
        if constexpr (JournalEntry::REFILES) {
            if (last.kind() == internal::EditKind::REFILE && later.kind() == internal::EditKind::INSERT &&
                internal::implOf(last.element) == internal::implOf(later.element) && Edits::sameSlot(later.slot, last.refiledFrom())) {
                last = JournalEntry(internal::EditKind::INSERT, last.slot, std::move(last.element));
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<TypedReferenceCollection> ownerlessCopy() const {
        std::unique_ptr<TypedReferenceCollection> copy(newOwnerless());
        copy->m_container = m_container;
        copy->m_index.rebuild(copy->m_container);
        if constexpr (KEEPS_PROXY_TABLE) {
            if (ProxyTable const* const proxies = kindPart()) {
                auto table = std::make_unique<ProxyTable>(*proxies);
                copy->kindPartSlot() = std::move(table);
            }
        }
        return copy;
    }

    std::size_t journalSize() const noexcept { return m_container.size(); }
    std::size_t journalPending() const noexcept {
        if constexpr (KEEPS_PROXY_TABLE) {
            ProxyTable const* const proxies = kindPart();
            return proxies != nullptr ? proxies->size() : 0;
        } else {
            return 0;
        }
    }
    Journal*& newestJournal() const noexcept { return m_journal; }
    void journalRestored() { contentsRestored(); }

    // Both hold one entry: the same element, under the same key in a keyed collection. A proxy
    // in the old value counts as the element it resolves to.
    static bool sameSingleEntry(TypedReferenceCollection const& old, TypedReferenceCollection const& live) {
        auto const& before = *old.m_container.begin();
        auto const& now = *live.m_container.begin();
        if constexpr (requires { before.first; }) {
            return before.first == now.first && internal::implOf(before.second) == internal::implOf(now.second);
        } else {
            ModelElement::Impl* impl = internal::implOf(before);
            if (internal::isProxy(impl)) {
                ModelElement const resolved = old.resolveProxy(internal::elementHandle(before));
                impl = internal::isProxy(internal::implOf(resolved)) ? impl : internal::implOf(resolved);
            }
            return impl == internal::implOf(now);
        }
    }

    ~TypedReferenceCollection() override {
        internal::UndoJournal<TypedReferenceCollection>::liveDestroyed(m_journal, false);
        // The part holds handles of this element class: it goes with the collection's contents.
        takeKindPart();
    }

    meta::Type getCollectionType() const override { return meta::Type(T::metaClass()); }

    bool empty() const override { return m_container.empty(); }

    // Announces the change but opens no Operation; no element loses its other end.
    void basicClear() override {
        modifying();
        if (m_journal != nullptr) {
            Stored cleared;
            if constexpr (requires { cleared.max_load_factor(1.0F); }) {
                cleared.max_load_factor(m_container.max_load_factor());
            }
            Index clearedIndex;
            std::unique_ptr<Contents> whole = roomForContents();
            m_container.swap(cleared);
            m_index.swap(clearedIndex);
            noteContainerReplaced(std::move(whole), std::move(cleared), std::move(clearedIndex));
            return;
        }
        m_container.clear();
        m_index.clear();
    }

    // `other` is a collection of the same instantiation. The copy is taken first, so copying from
    // this very collection keeps its contents.
    void basicCopyValues(ReferenceCollection const& other) override {
        Stored copy(static_cast<TypedReferenceCollection const&>(other).m_container);
        Index copyIndex;
        copyIndex.rebuild(copy);
        this->changing([&] {
            std::unique_ptr<Contents> whole = roomForContents();
            m_container.swap(copy);
            m_index.swap(copyIndex);
            noteContainerReplaced(std::move(whole), std::move(copy), std::move(copyIndex));
        });
    }

    Stored const& elements() const noexcept { return m_container; }

protected:
    TypedReferenceCollection(ModelElement::Impl* owner, meta::Property::Impl* property, meta::Property::Impl* opposite)
        : ElementCollectionBase(owner, property, opposite) {}

    // An empty collection of the same kind, property, opposite and settings, without owner.
    virtual TypedReferenceCollection* newOwnerless() const = 0;
    // After a restore changed the contents (sequences refill their filter).
    virtual void contentsRestored() {}
    // The most derived collection calls this first in its destructor, while its contents and
    // settings are complete: every undo record still saving this collection makes its copy.
    void releaseJournals() noexcept {
        internal::UndoJournal<TypedReferenceCollection>::liveDestroyed(m_journal, true);
    }

    // Journal entries for changes just made; nothing when no undo record saves this collection.
    bool journaling() const noexcept { return m_journal != nullptr; }
    // Before a change whose journal entry follows it: the entry then cannot fail to be recorded,
    // which would leave the change out of the rollback.
    void prepareNote() const {
        if (m_journal != nullptr) {
            m_journal->prepareRecord();
        }
    }
    void noteInserted(Slot const& slot, T const& element) const {
        if (m_journal != nullptr) {
            m_journal->record(JournalEntry(internal::EditKind::ERASE, slot, element));
        }
    }
    void noteErased(Slot const& slot, T const& element) const {
        if (m_journal != nullptr) {
            m_journal->record(JournalEntry(internal::EditKind::INSERT, slot, element));
        }
    }
    void noteAssigned(Slot const& slot, T const& displaced, T const& placed) const {
        if (m_journal != nullptr) {
            m_journal->record(JournalEntry(slot, displaced, placed));
        }
    }
    void noteProxyAdded(T const& proxy) const {
        if (m_journal != nullptr) {
            m_journal->record(JournalEntry(internal::EditKind::ERASE_PROXY, Slot{}, proxy));
        }
    }
    void noteProxyErased(T const& proxy) const {
        if (m_journal != nullptr) {
            m_journal->record(JournalEntry(internal::EditKind::INSERT_PROXY, Slot{}, proxy));
        }
    }
    // The entry's block and the journal's room, made before the contents are swapped out: a
    // failed allocation then leaves them in place rather than dropping them unrecorded.
    std::unique_ptr<Contents> roomForContents() const {
        if (m_journal == nullptr) {
            return nullptr;
        }
        m_journal->prepareRecord();
        return std::make_unique<Contents>();
    }
    // `whole` comes from roomForContents before the swap.
    void noteContainerReplaced(std::unique_ptr<Contents>&& whole, Stored&& displaced, Index&& displacedIndex) const {
        if (m_journal != nullptr) {
            whole->container.emplace(std::move(displaced));
            whole->index.swap(displacedIndex);
            m_journal->record(JournalEntry(std::move(whole)));
        }
    }
    // Containers without index.
    void noteContainerReplaced(std::unique_ptr<Contents>&& whole, Stored&& displaced) const
        requires std::is_same_v<Index, internal::NoEntryIndex>
    {
        noteContainerReplaced(std::move(whole), std::move(displaced), Index());
    }
    void noteProxiesReplaced(std::unique_ptr<ProxyTable>&& displaced) const {
        if (m_journal != nullptr) {
            auto whole = std::make_unique<Contents>();
            whole->withProxies = true;
            whole->proxies = std::move(displaced);
            m_journal->record(JournalEntry(std::move(whole)));
        }
    }
    struct KindParts final : ReferenceCollection::SeldomParts {
        std::unique_ptr<KindPart> part;
    };
    SeldomParts* newSeldomParts() const override { return new KindParts; }

    // The kind's part, null while none was made.
    KindPart* kindPart() const noexcept {
        SeldomParts* const block = this->seldomBlock();
        return block != nullptr ? static_cast<KindParts*>(block)->part.get() : nullptr;
    }
    // Its place, the seldom block made when missing (a failed allocation changes nothing).
    std::unique_ptr<KindPart>& kindPartSlot() const { return static_cast<KindParts&>(this->seldomParts()).part; }
    // The kind's part, an empty one made when missing; a failed allocation leaves neither block nor part.
    KindPart& madeKindPart() const {
        if (KindPart* const part = kindPart()) {
            return *part;
        }
        auto part = std::make_unique<KindPart>();
        std::unique_ptr<KindPart>& slot = kindPartSlot();
        slot = std::move(part);
        return *slot;
    }
    // Takes back what madeKindPart made: the part, and the block when it holds nothing else.
    void unmakeKindPart() noexcept {
        if (SeldomParts* const block = this->seldomBlock()) {
            static_cast<KindParts*>(block)->part.reset();
            if (block->view == nullptr) {
                this->setSeldomBlock(nullptr);
                delete block;
            }
        }
    }
    std::unique_ptr<KindPart> takeKindPart() noexcept {
        SeldomParts* const block = this->seldomBlock();
        return block != nullptr ? std::move(static_cast<KindParts*>(block)->part) : nullptr;
    }
    // Before contents are swapped in: the proxy table's place, made now when the incoming
    // contents bring a table (so that no allocation follows the first change), or null when
    // neither side has one.
    std::unique_ptr<KindPart>* proxySlotFor(bool incoming) {
        if constexpr (KEEPS_PROXY_TABLE) {
            if (incoming || kindPart() != nullptr) {
                return &kindPartSlot();
            }
        }
        return nullptr;
    }

    // Mutable: sequences resolve proxies in place from their reading members.
    mutable Stored m_container;
    // Changed with every change of the container; takes no room where it is empty.
    [[no_unique_address]] Index m_index;

private:
    static ProxyId proxyIdOf(T const& proxy) { return internal::implOf(proxy)->getProxyId().value(); }

    void swapContents(Contents& whole) {
        std::unique_ptr<KindPart>* const proxies = proxySlotFor(whole.withProxies && whole.proxies != nullptr);
        if (whole.container) {
            m_container.swap(*whole.container);
            m_index.swap(whole.index);
        }
        if constexpr (KEEPS_PROXY_TABLE) {
            if (whole.withProxies && proxies != nullptr) {
                proxies->swap(whole.proxies);
            }
        }
    }

    // The newest undo journal saving this collection, or null.
    mutable Journal* m_journal = nullptr;
};

} // namespace qm::zero
