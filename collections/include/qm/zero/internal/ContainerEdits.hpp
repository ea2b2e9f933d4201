#pragma once

// One-entry edits of the standard containers behind the element collections, as undo journals
// record them: each applied edit answers the edit that undoes it. Entries are found by element
// identity (the implementation), as the collections compare them.

#include "qm/zero/internal/CollectionAccess.hpp"
#include "qm/zero/internal/MultimapEntryIndex.hpp"
#include "qm/zero/internal/SlotVector.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <boost/container/map.hpp>

#include <iterator>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qm::zero::internal {

enum class EditKind : std::uint8_t { INSERT, ERASE, ASSIGN, INSERT_PROXY, ERASE_PROXY, WHOLE };

inline EditKind oppositeKind(EditKind kind) noexcept {
    switch (kind) {
    case EditKind::INSERT:
        return EditKind::ERASE;
    case EditKind::ERASE:
        return EditKind::INSERT;
    case EditKind::INSERT_PROXY:
        return EditKind::ERASE_PROXY;
    case EditKind::ERASE_PROXY:
        return EditKind::INSERT_PROXY;
    default:
        return kind;
    }
}

template <class Container>
struct ContainerEdits;

// Containers whose entries are found by their index, their unique key or themselves keep no index
// beside them: filing and unlinking are the container's own.
struct NoEntryIndex {
    template <class C, class Hint, class K, class E>
    static auto file(C& c, Hint hint, K&& key, E&& element) {
        return c.emplace_hint(hint, std::forward<K>(key), std::forward<E>(element));
    }
    template <class C, class K, class E>
    static auto fileLast(C& c, K&& key, E&& element) {
        auto const hint = c.upper_bound(key);
        return c.emplace_hint(hint, std::forward<K>(key), std::forward<E>(element));
    }
    template <class C, class I>
    static auto unfile(C& c, I entry) {
        return c.erase(entry);
    }
    template <class C, class I>
    static void unfile(C& c, I first, I last) {
        c.erase(first, last);
    }
    void clear() noexcept {}
    template <class C>
    void rebuild(C&) noexcept {}
    void swap(NoEntryIndex&) noexcept {}
};

// The container a collection keeps for the one its class chain names: a sequence keeps its
// slots in a SlotVector, which holds one element without a heap block.
template <class Container>
struct StoredContainer {
    using type = Container;
};

template <class X, class A>
struct StoredContainer<std::vector<X, A>> {
    using type = SlotVector<X>;
};

// Sequences: positions are indexes.
template <class X, class A>
struct ContainerEdits<std::vector<X, A>> {
    using Container = SlotVector<X>;
    using Element = X;
    using Index = NoEntryIndex;

    struct Slot {
        std::size_t index = 0;
    };

    static void insert(Container& c, Index&, Slot const& s, X const& element) { c.insert(s.index, element); }
    static X erase(Container& c, Index&, Slot const& s, X const&) { return c.erase(s.index); }
    static void assign(Container& c, Index&, Slot const& s, X& element) { std::swap(c[s.index], element); }
    static bool sameSlot(Slot const& a, Slot const& b) noexcept { return a.index == b.index; }
};

// Maps: the key is the place.
template <class Container>
struct MapEdits {
    using Key = typename Container::key_type;
    using Element = typename Container::mapped_type;
    using Index = NoEntryIndex;

    struct Slot {
        Key key{};
    };

    static Slot slotOf(Container const&, Index const&, typename Container::const_iterator entry) { return Slot{entry->first}; }

    static void insert(Container& c, Index&, Slot const& s, Element const& element) { c.emplace(s.key, element); }
    static Element erase(Container& c, Index&, Slot const& s, Element const&) {
        auto const entry = c.find(s.key);
        Element held = entry->second;
        c.erase(entry);
        return held;
    }
    static void assign(Container& c, Index&, Slot const& s, Element& element) { std::swap(c.find(s.key)->second, element); }
    static bool sameSlot(Slot const& a, Slot const& b) { return a.key == b.key; }

    // The entry of this very element under the key, or the end.
    static typename Container::iterator find(Container& c, Index const&, Key const& key, ElementImplPtr element) {
        auto const entry = c.find(key);
        return entry != c.end() && implOf(entry->second) == element ? entry : c.end();
    }
};

// Multimaps: the key and the entry that follows among the key's entries (none: the key's end),
// found through the index, so an edit costs the same however many entries share its key. Should
// the follower be filed twice under the key (the far end's basicAdd files what it is given), it
// would not name one place: the rank among the key's entries does then, counted by walking them.
// Journal entries are applied to the contents they were made on, where the follower is there.
template <class Container>
struct MultimapEdits {
    using Key = typename Container::key_type;
    using Element = typename Container::mapped_type;
    using Index = MultimapEntryIndex<Container>;
    using iterator = typename Container::iterator;

    // The key, and in one word the follower's element (null: the key's end) or, odd, the rank:
    // elements are aligned, so a journal entry is 40 bytes where a word apiece made it 48. Two
    // slots of one rank name one place whatever followed.
    struct Slot {
        Key key{};
        std::uintptr_t place = 0;

        static std::uintptr_t follower(ElementImplPtr before) noexcept { return reinterpret_cast<std::uintptr_t>(before); }
        static std::uintptr_t ranked(std::size_t rank) noexcept { return (static_cast<std::uintptr_t>(rank) << 1) | 1U; }
        bool isRanked() const noexcept { return (place & 1U) != 0; }
        std::size_t rank() const noexcept { return static_cast<std::size_t>(place >> 1); }
        ElementImplPtr before() const noexcept { return reinterpret_cast<ElementImplPtr>(place); }
    };

    static Slot slotOf(Container const& c, Index const& index, typename Container::const_iterator entry) {
        auto const next = std::next(entry);
        if (next == c.end() || c.key_comp()(entry->first, next->first)) {
            return Slot{entry->first};
        }
        ElementImplPtr const before = implOf(next->second);
        if (index.filedOnce(c, entry->first, before)) {
            return Slot{entry->first, Slot::follower(before)};
        }
        return Slot{entry->first, Slot::ranked(static_cast<std::size_t>(std::distance(c.lower_bound(entry->first), entry)))};
    }

    // A new entry goes right before the slot's place.
    static void insert(Container& c, Index& index, Slot const& s, Element const& element) {
        index.file(c, placeOf(c, index, s), s.key, element);
    }
    static Element erase(Container& c, Index& index, Slot const& s, Element const& element) {
        iterator entry = entryAt(c, index, s);
        // On the contents the entry was made on this is the element's own entry; should it not be,
        // the element's entry under the key goes rather than another element's.
        if (entry == c.end() || implOf(entry->second) != implOf(element)) {
            entry = index.find(c, s.key, implOf(element));
        }
        Element held = entry->second;
        index.unfile(c, entry);
        return held;
    }
    static void assign(Container& c, Index& index, Slot const& s, Element& element) {
        index.reassign(entryAt(c, index, s), element);
    }
    static bool sameSlot(Slot const& a, Slot const& b) { return a.place == b.place && a.key == b.key; }

    static iterator find(Container& c, Index const& index, Key const& key, ElementImplPtr element) {
        return index.find(c, key, element);
    }

private:
    // Where the slot points: the follower's entry (the key's end for none), or the entry at the rank.
    static iterator placeOf(Container& c, Index const& index, Slot const& s) {
        if (s.isRanked()) {
            iterator position = c.lower_bound(s.key);
            for (std::size_t i = 0; i < s.rank() && position != c.end() && !c.key_comp()(s.key, position->first); ++i) {
                ++position;
            }
            return position;
        }
        if (s.before() == nullptr) {
            return c.upper_bound(s.key);
        }
        iterator const follower = index.find(c, s.key, s.before());
        return follower != c.end() ? follower : c.upper_bound(s.key);
    }

    // The entry the slot names: the one before its follower, or the one at its rank.
    static iterator entryAt(Container& c, Index const& index, Slot const& s) {
        iterator const place = placeOf(c, index, s);
        if (s.isRanked()) {
            return place;
        }
        return place == c.begin() ? c.end() : std::prev(place);
    }
};

template <class K, class T, class C, class A, class O>
struct ContainerEdits<boost::container::map<K, T, C, A, O>> : MapEdits<boost::container::map<K, T, C, A, O>> {};

template <class K, class T, class C, class A, class O>
struct ContainerEdits<boost::container::multimap<K, T, C, A, O>> : MultimapEdits<boost::container::multimap<K, T, C, A, O>> {};

// Hashed sets: the element is its own place.
template <class T, class H, class E, class A>
struct ContainerEdits<std::unordered_set<T, H, E, A>> {
    using Container = std::unordered_set<T, H, E, A>;
    using Element = T;

    using Index = NoEntryIndex;

    struct Slot {};

    static void insert(Container& c, Index&, Slot const&, T const& element) { c.insert(element); }
    static T erase(Container& c, Index&, Slot const&, T const& element) {
        auto const entry = c.find(element);
        T held = *entry;
        c.erase(entry);
        return held;
    }
    static void assign(Container&, Index&, Slot const&, T&) {}
    static bool sameSlot(Slot const&, Slot const&) noexcept { return true; }
};

} // namespace qm::zero::internal
