#pragma once

// One-entry edits of the standard containers behind the element collections, as undo journals
// record them: each applied edit answers the edit that undoes it. Entries are found by element
// identity (the implementation), as the collections compare them.

#include "qm/zero/internal/CollectionAccess.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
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

// Sequences: positions are indexes.
template <class X, class A>
struct ContainerEdits<std::vector<X, A>> {
    using Container = std::vector<X, A>;
    using Element = X;

    struct Slot {
        std::size_t index = 0;
    };

    static void insert(Container& c, Slot const& s, X const& element) {
        c.insert(c.begin() + static_cast<std::ptrdiff_t>(s.index), element);
    }
    static X erase(Container& c, Slot const& s, X const&) {
        X held = std::move(c[s.index]);
        c.erase(c.begin() + static_cast<std::ptrdiff_t>(s.index));
        return held;
    }
    static void assign(Container& c, Slot const& s, X& element) { std::swap(c[s.index], element); }
    static bool sameSlot(Slot const& a, Slot const& b) noexcept { return a.index == b.index; }
};

// Maps and multimaps: the key and the place among the entries of equal key, in arrival order.
template <class Container, bool Unique>
struct KeyedContainerEdits {
    static constexpr bool UNIQUE = Unique;
    using Key = typename Container::key_type;
    using Element = typename Container::mapped_type;

    struct Slot {
        Key key{};
        std::size_t rank = 0;
    };

    // The slot of an entry: its key and how many entries of that key come before it (none in a
    // map, so the tree is not walked again).
    static Slot slotOf(Container const& c, typename Container::const_iterator entry) {
        if constexpr (UNIQUE) {
            return Slot{entry->first, 0};
        } else {
            auto const first = c.lower_bound(entry->first);
            return Slot{entry->first, static_cast<std::size_t>(std::distance(first, entry))};
        }
    }

    static void insert(Container& c, Slot const& s, Element const& element) {
        if constexpr (UNIQUE) {
            c.emplace(s.key, element);
            return;
        }
        auto const range = c.equal_range(s.key);
        auto position = range.first;
        for (std::size_t i = 0; i < s.rank && position != range.second; ++i) {
            ++position;
        }
        c.emplace_hint(position, s.key, element);
    }
    static Element erase(Container& c, Slot const& s, Element const& element) {
        auto const entry = find(c, s.key, element);
        Element held = entry->second;
        c.erase(entry);
        return held;
    }
    static void assign(Container& c, Slot const& s, Element& element) {
        auto position = c.lower_bound(s.key);
        std::advance(position, static_cast<std::ptrdiff_t>(s.rank));
        std::swap(position->second, element);
    }
    static bool sameSlot(Slot const& a, Slot const& b) { return a.rank == b.rank && a.key == b.key; }

    // The entry of this very element under the key; it is there, as the journal recorded it.
    static typename Container::iterator find(Container& c, Key const& key, Element const& element) {
        auto const range = c.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            if (implOf(it->second) == implOf(element)) {
                return it;
            }
        }
        return range.second;
    }
};

template <class K, class T, class C, class A>
struct ContainerEdits<std::map<K, T, C, A>> : KeyedContainerEdits<std::map<K, T, C, A>, true> {};

template <class K, class T, class C, class A>
struct ContainerEdits<std::multimap<K, T, C, A>> : KeyedContainerEdits<std::multimap<K, T, C, A>, false> {};

// Hashed sets: the element is its own place.
template <class T, class H, class E, class A>
struct ContainerEdits<std::unordered_set<T, H, E, A>> {
    using Container = std::unordered_set<T, H, E, A>;
    using Element = T;

    struct Slot {};

    static void insert(Container& c, Slot const&, T const& element) { c.insert(element); }
    static T erase(Container& c, Slot const&, T const& element) {
        auto const entry = c.find(element);
        T held = *entry;
        c.erase(entry);
        return held;
    }
    static void assign(Container&, Slot const&, T&) {}
    static bool sameSlot(Slot const&, Slot const&) noexcept { return true; }
};

} // namespace qm::zero::internal
