#pragma once

// Where each element sits in a multimap. The entries of one key are as many as the model has
// elements of that name (ports named alike across a whole model), so finding one element by
// walking its key's entries would cost what the model's size costs. The index maps an element to
// its entries, by iterator (a multimap's iterators stay valid until their entry goes, across
// swaps and moves of the container), and the container is changed only through it so that the
// two never disagree.

#include "qm/zero/internal/CollectionAccess.hpp"

#include <unordered_map>
#include <utility>

namespace qm::zero::internal {

template <class Container>
class MultimapEntryIndex {
public:
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using Key = typename Container::key_type;
    using Element = typename Container::mapped_type;

    // Files an entry just before the hint (among equal keys: right before it). Should the index
    // fail to take it, the entry goes again.
    template <class K, class Handle>
    iterator file(Container& c, const_iterator hint, K&& key, Handle&& element) {
        iterator const entry = c.emplace_hint(hint, std::forward<K>(key), std::forward<Handle>(element));
        try {
            entries_.emplace(implOf(entry->second), entry);
        } catch (...) {
            c.erase(entry);
            throw;
        }
        return entry;
    }

    // Unlinks one entry; answers the entry that followed.
    iterator unfile(Container& c, const_iterator entry) noexcept {
        forget(entry);
        return c.erase(entry);
    }

    void unfile(Container& c, const_iterator first, const_iterator last) noexcept {
        while (first != last) {
            first = unfile(c, first);
        }
    }

    // Puts `element` into the entry and hands back the element it held. The new mapping is made
    // first, so a failure changes nothing.
    void reassign(iterator entry, Element& element) {
        entries_.emplace(implOf(element), entry);
        forget(entry);
        std::swap(entry->second, element);
    }

    // The entry of this very element under the key, or the end. Costs as many steps as the element
    // has entries (one, unless the far end filed it twice or it was renamed while filed).
    iterator find(Container& c, Key const& key, ElementImplPtr element) const {
        auto const [first, last] = entries_.equal_range(element);
        for (auto it = first; it != last; ++it) {
            if (sameKey(c, it->second->first, key)) {
                return it->second;
            }
        }
        return c.end();
    }

    // Whether the element has exactly one entry under the key.
    bool filedOnce(Container const& c, Key const& key, ElementImplPtr element) const {
        auto const [first, last] = entries_.equal_range(element);
        bool found = false;
        for (auto it = first; it != last; ++it) {
            if (sameKey(c, it->second->first, key)) {
                if (found) {
                    return false;
                }
                found = true;
            }
        }
        return found;
    }

    void clear() noexcept { entries_.clear(); }

    // After the container was filled by a copy.
    void rebuild(Container& c) {
        entries_.clear();
        entries_.reserve(c.size());
        for (auto it = c.begin(); it != c.end(); ++it) {
            entries_.emplace(implOf(it->second), it);
        }
    }

    void swap(MultimapEntryIndex& other) noexcept { entries_.swap(other.entries_); }

private:
    static bool sameKey(Container const& c, Key const& a, Key const& b) {
        return !c.key_comp()(a, b) && !c.key_comp()(b, a);
    }

    void forget(const_iterator entry) noexcept {
        auto const [first, last] = entries_.equal_range(implOf(entry->second));
        for (auto it = first; it != last; ++it) {
            if (it->second == entry) {
                entries_.erase(it);
                return;
            }
        }
    }

    std::unordered_multimap<ElementImplPtr, iterator> entries_;
};

} // namespace qm::zero::internal
