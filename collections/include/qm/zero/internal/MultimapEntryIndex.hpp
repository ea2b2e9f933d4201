#pragma once

// Where each element sits in a multimap. The entries of one key can be as many as the model has
// elements of that name (ports named alike across a whole model), so finding one element by
// walking its key's entries would cost what the model's size costs. The index maps an element to
// its entries, by iterator (a multimap's iterators stay valid until their entry goes, across
// swaps and moves of the container), for the keys that hold more than a few entries; the
// container is changed only through it so that the two never disagree.

#include "qm/zero/SharedText.hpp"
#include "qm/zero/internal/CollectionAccess.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::zero::internal {

// Sixteen control bytes compared at once: a probe reads its slots' control bytes a group at a
// time, so that a table three quarters to seven eighths full costs a probe one or two loads.
struct ControlGroup {
    static constexpr std::size_t WIDTH = 16;

    // Bit k set where byte k of the group equals `byte`.
    static std::uint32_t match(std::uint8_t const* group, std::uint8_t byte) noexcept {
#if defined(__SSE2__)
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(group));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(byte)))));
#else
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < WIDTH; ++k) {
            bits |= static_cast<std::uint32_t>(group[k] == byte) << k;
        }
        return bits;
#endif
    }

    // Bit k set where byte k has its top bit clear (an empty or erased slot).
    static std::uint32_t untagged(std::uint8_t const* group) noexcept {
#if defined(__SSE2__)
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(group));
        return ~static_cast<std::uint32_t>(_mm_movemask_epi8(bytes)) & 0xffffU;
#else
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < WIDTH; ++k) {
            bits |= static_cast<std::uint32_t>(group[k] < 0x80) << k;
        }
        return bits;
#endif
    }
};

// The index's table: the entries' iterators in one open-addressing array, probed linearly from a
// hash of the element's address, with a control byte per slot beside it (empty, erased, or seven
// bits of the hash), so that a probe reads an entry only where those bits agree; an element filed
// twice has two slots. A slot is 9 bytes, where a hashed multimap took a 32-byte node of its own
// and a bucket per entry, and filing allocates only when the array doubles. Elements are read from
// their entries: a slot is always filed under the element its entry holds.
//
// The control bytes are read sixteen at a time (the first fifteen are repeated after the last, so
// that a group starting anywhere is one load), which keeps probes short up to seven eighths full:
// 10^5 entries fit 2^17 slots, where three quarters needed 2^18 (about 12 bytes an entry less).
template <class Iterator>
class EntryTable {
public:
    EntryTable() = default;
    EntryTable(EntryTable const&) = delete;
    EntryTable& operator=(EntryTable const&) = delete;
    EntryTable(EntryTable&& other) noexcept { swap(other); }
    EntryTable& operator=(EntryTable&& other) noexcept {
        EntryTable taken(std::move(other));
        swap(taken);
        return *this;
    }

    // Room for `more` slots, so that the next inserts cannot fail. A table that filled with erased
    // slots while its entries are few is rebuilt at its size.
    void prepareInsert(std::size_t more = 1) {
        if (fits(m_used + more, capacity())) {
            return;
        }
        std::size_t wanted = (m_size + more) * 2 > capacity() ? capacity() * 2 : capacity();
        while (!fits(m_size + more, wanted)) {
            wanted = wanted == 0 ? FIRST_CAPACITY : wanted * 2;
        }
        grow(wanted);
    }

    // Files the entry under the element it holds; call prepareInsert first.
    void insertPrepared(ElementImplPtr element, Iterator entry) noexcept {
        std::size_t const hash = hashOf(element);
        std::size_t const i = freeSlot(m_control.get(), m_mask, hash);
        if (m_control[i] == EMPTY) {
            ++m_used;
        }
        setControl(i, tagOf(hash));
        m_entries[i] = entry;
        ++m_size;
    }

    void insert(ElementImplPtr element, Iterator entry) {
        prepareInsert();
        insertPrepared(element, entry);
    }

    // Calls f(iterator) for each entry of the element until f answers true.
    template <class F>
    void forEach(ElementImplPtr element, F&& f) const {
        if (m_size == 0) {
            return;
        }
        std::size_t const hash = hashOf(element);
        probe(hash, [&](std::size_t i) { return implOf(m_entries[i]->second) == element && f(m_entries[i]); });
    }

    // Whether this entry, filed under the element, has a slot.
    template <class I>
    bool holds(ElementImplPtr element, I const& entry) const noexcept {
        if (m_size == 0) {
            return false;
        }
        bool found = false;
        probe(hashOf(element), [&](std::size_t i) { return found = m_entries[i] == entry; });
        return found;
    }

    // Removes the slot of this entry, filed under the element.
    template <class I>
    void erase(ElementImplPtr element, I const& entry) noexcept {
        if (m_size == 0) {
            return;
        }
        probe(hashOf(element), [&](std::size_t i) {
            if (!(m_entries[i] == entry)) {
                return false;
            }
            // No probe runs past a slot followed by an empty one: it can be empty again.
            if (m_control[(i + 1) & m_mask] == EMPTY) {
                setControl(i, EMPTY);
                --m_used;
            } else {
                setControl(i, ERASED);
            }
            --m_size;
            return true;
        });
    }

    void clear() noexcept {
        m_control.reset();
        m_entries.reset();
        m_mask = 0;
        m_size = 0;
        m_used = 0;
    }

    void reserve(std::size_t count) {
        std::size_t wanted = FIRST_CAPACITY;
        while (!fits(count, wanted)) {
            wanted *= 2;
        }
        if (wanted > capacity()) {
            grow(wanted);
        }
    }

    void swap(EntryTable& other) noexcept {
        std::swap(m_control, other.m_control);
        std::swap(m_entries, other.m_entries);
        std::swap(m_mask, other.m_mask);
        std::swap(m_size, other.m_size);
        std::swap(m_used, other.m_used);
    }

    std::size_t size() const noexcept { return m_size; }
    // Slots, for tests of the table's load.
    std::size_t capacity() const noexcept { return m_control ? m_mask + 1 : 0; }

private:
    static constexpr std::uint8_t EMPTY = 0;
    static constexpr std::uint8_t ERASED = 1;
    static constexpr std::uint8_t TAGGED = 0x80;
    static constexpr std::size_t WIDTH = ControlGroup::WIDTH;
    static constexpr std::size_t FIRST_CAPACITY = 8;
    static constexpr std::size_t FETCH_AHEAD = 16;

    // Seven eighths full at most: a probe always ends at an empty slot.
    static bool fits(std::size_t used, std::size_t slots) noexcept { return used * 8 <= slots * 7; }

    // Fibonacci hashing of the address, folded so that the low bits (the slot) and the top seven
    // (the tag) both depend on all of it.
    static std::size_t hashOf(ElementImplPtr element) noexcept {
        std::uint64_t const h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(element)) * 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
    static std::uint8_t tagOf(std::size_t hash) noexcept {
        return static_cast<std::uint8_t>(TAGGED | (hash >> (sizeof(std::size_t) * 8 - 7)));
    }

    // Calls hit(slot) for each slot with the hash's tag, in probe order up to the first empty
    // slot, until hit answers true. A table smaller than a group sees its slots repeated in one,
    // but only past an empty slot, where every probe ends.
    template <class Hit>
    void probe(std::size_t hash, Hit&& hit) const {
        std::uint8_t const tag = tagOf(hash);
        for (std::size_t i = hash & m_mask;; i = (i + WIDTH) & m_mask) {
            std::uint8_t const* const group = m_control.get() + i;
            std::uint32_t const empty = ControlGroup::match(group, EMPTY);
            // Slots past the first empty one belong to no probe from here.
            std::uint32_t tagged = ControlGroup::match(group, tag) & ((empty & (0U - empty)) - 1U);
            for (; tagged != 0; tagged &= tagged - 1) {
                if (hit((i + static_cast<std::size_t>(std::countr_zero(tagged))) & m_mask)) {
                    return;
                }
            }
            if (empty != 0) {
                return;
            }
        }
    }

    // The first empty or erased slot in probe order from the hash's home.
    static std::size_t freeSlot(std::uint8_t const* control, std::size_t mask, std::size_t hash) noexcept {
        for (std::size_t i = hash & mask;; i = (i + WIDTH) & mask) {
            if (std::uint32_t const free = ControlGroup::untagged(control + i)) {
                return (i + static_cast<std::size_t>(std::countr_zero(free))) & mask;
            }
        }
    }

    // A control byte and its copies behind the last slot (several in a table smaller than a group).
    static void setControl(std::uint8_t* control, std::size_t mask, std::size_t i, std::uint8_t byte) noexcept {
        control[i] = byte;
        for (std::size_t k = i + mask + 1; k < mask + WIDTH; k += mask + 1) {
            control[k] = byte;
        }
    }
    void setControl(std::size_t i, std::uint8_t byte) noexcept { setControl(m_control.get(), m_mask, i, byte); }

    void grow(std::size_t wanted) {
        std::size_t const count = wanted < FIRST_CAPACITY ? FIRST_CAPACITY : wanted;
        auto control = std::make_unique<std::uint8_t[]>(count + WIDTH - 1);
        auto entries = std::make_unique<Iterator[]>(count);
        std::size_t const mask = count - 1;
        std::size_t const old = capacity();
        for (std::size_t i = 0; i < old; ++i) {
            // Each slot's hash is read from its entry, somewhere in the heap, and its new home is
            // anywhere in the new arrays: the entries some slots ahead are fetched, and the homes
            // of those half as far ahead, while this one is placed, so that the misses overlap.
#if defined(__GNUC__)
            if (std::size_t const ahead = i + FETCH_AHEAD; ahead < old && m_control[ahead] >= TAGGED) {
                __builtin_prefetch(&m_entries[ahead]->second);
            }
            if (std::size_t const ahead = i + FETCH_AHEAD / 2; ahead < old && m_control[ahead] >= TAGGED) {
                std::size_t const home = hashOf(implOf(m_entries[ahead]->second)) & mask;
                __builtin_prefetch(control.get() + home, 1);
                __builtin_prefetch(entries.get() + home, 1);
            }
#endif
            if (m_control[i] >= TAGGED) {
                std::size_t const j = freeSlot(control.get(), mask, hashOf(implOf(m_entries[i]->second)));
                setControl(control.get(), mask, j, m_control[i]);
                entries[j] = m_entries[i];
            }
        }
        m_control = std::move(control);
        m_entries = std::move(entries);
        m_mask = mask;
        m_used = m_size;
    }

    std::unique_ptr<std::uint8_t[]> m_control;
    std::unique_ptr<Iterator[]> m_entries;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
    // Slots in use or erased: a probe stops only at an empty one.
    std::size_t m_used = 0;
};

template <class Container>
class MultimapEntryIndex {
public:
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using Key = typename Container::key_type;
    using Element = typename Container::mapped_type;

    // A key's entries are indexed once it holds more than this many. Most keys hold one entry or a
    // few (names of nodes, connectors, components), and their element is found by the key's tree
    // search and a walk of at most CROWD equal entries, comparing handles: no slot to file, probe
    // or rehash. The invariant: the entries of one key all have a slot or none has, and all have
    // when the key holds more than CROWD. A key that shrinks keeps its slots (its entries cost what
    // they cost while it was crowded), so that only the filing that takes a key past CROWD looks
    // at more than one neighbour.
    static constexpr std::size_t CROWD = 8;

    // Files an entry just before the hint (among equal keys: right before it). Should the index
    // fail to take it, the entry goes again.
    template <class K, class Handle>
    iterator file(Container& c, const_iterator hint, K&& key, Handle&& element) {
        return admitted(c, c.emplace_hint(hint, std::forward<K>(key), std::forward<Handle>(element)), false);
    }

    // Files an entry after every entry of its key, right before the key's upper bound: the tree's
    // own insert compares node with node through a call per step, where its key search inlines
    // the compare and the hint costs two compares more. Shared text is searched for by a probe,
    // which also tells whether the key held entries before: a new key's entry is its only one and
    // has no neighbour to look at.
    template <class K, class Handle>
    iterator fileLast(Container& c, K&& key, Handle&& element) {
        if constexpr (std::is_same_v<Key, SharedText>) {
            TextProbe const probe(key);
            auto const hint = c.upper_bound(probe);
            iterator const entry = c.emplace_hint(hint, std::forward<K>(key), std::forward<Handle>(element));
            return probe.metEqual() ? admitted(c, entry, true) : entry;
        } else {
            auto const hint = c.upper_bound(key);
            return admitted(c, c.emplace_hint(hint, std::forward<K>(key), std::forward<Handle>(element)), true);
        }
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

    // Puts `element` into the entry and hands back the element it held. Room for the new slot is
    // made first, so a failure changes nothing.
    void reassign(iterator entry, Element& element) {
        if (!indexes(entry)) {
            std::swap(entry->second, element);
            return;
        }
        m_entries.prepareInsert();
        forget(entry);
        std::swap(entry->second, element);
        m_entries.insertPrepared(implOf(entry->second), entry);
    }

    // The entry of this very element under the key, or the end. Costs as many steps as the element
    // has entries (one, unless the far end filed it twice or it was renamed while filed), or the
    // key's search and at most CROWD equal entries.
    iterator find(Container& c, Key const& key, ElementImplPtr element) const {
        iterator found = c.end();
        m_entries.forEach(element, [&](iterator const& entry) {
            if (sameKey(c, entry->first, key)) {
                found = entry;
                return true;
            }
            return false;
        });
        if (found == c.end()) {
            walkUnindexed(c, key, [&](iterator const& entry) {
                if (implOf(entry->second) == element) {
                    found = entry;
                    return true;
                }
                return false;
            });
        }
        return found;
    }

    // Whether the element has exactly one entry under the key.
    bool filedOnce(Container const& c, Key const& key, ElementImplPtr element) const {
        int found = 0;
        m_entries.forEach(element, [&](iterator const& entry) {
            if (sameKey(c, entry->first, key)) {
                ++found;
            }
            return found > 1;
        });
        if (found == 0) {
            walkUnindexed(c, key, [&](const_iterator const& entry) {
                return implOf(entry->second) == element && ++found > 1;
            });
        }
        return found == 1;
    }

    // Whether the entry has a slot.
    bool indexes(const_iterator entry) const noexcept { return m_entries.holds(implOf(entry->second), entry); }

    void clear() noexcept { m_entries.clear(); }

    // After the container was filled by a copy: the entries of each crowded key.
    void rebuild(Container& c) {
        m_entries.clear();
        std::size_t indexed = 0;
        forEachCrowd(c, [&](iterator, std::size_t count) { indexed += count; });
        if (indexed == 0) {
            return;
        }
        m_entries.reserve(indexed);
        forEachCrowd(c, [&](iterator first, std::size_t count) {
            for (std::size_t n = 0; n < count; ++n, ++first) {
                m_entries.insert(implOf(first->second), first);
            }
        });
    }

    void swap(MultimapEntryIndex& other) noexcept { m_entries.swap(other.m_entries); }

private:
    // Calls f(entry) for the key's entries in order until f answers true, unless the key is
    // indexed (the caller asked the index first): a key of more than one entry is when its first
    // entry has a slot. An unindexed key holds at most CROWD entries.
    template <class C, class F>
    void walkUnindexed(C& c, Key const& key, F&& f) const {
        std::size_t n = 0;
        for (auto entry = c.lower_bound(key); entry != c.end() && !c.key_comp()(key, entry->first); ++entry, ++n) {
            if (n == 1 && indexes(std::prev(entry))) {
                return;
            }
            if (f(entry)) {
                return;
            }
        }
    }

    // An entry just filed takes a slot when its key's entries have theirs; the filing that takes a
    // key past CROWD entries brings them all in. Should the index fail to take them, the entry goes
    // again.
    iterator admitted(Container& c, iterator entry, bool last) {
        const_iterator neighbour = entry;
        if (entry != c.begin() && !c.key_comp()(std::prev(entry)->first, entry->first)) {
            neighbour = std::prev(entry);
        } else if (!last && std::next(entry) != c.end() && !c.key_comp()(entry->first, std::next(entry)->first)) {
            neighbour = std::next(entry);
        } else {
            return entry; // the key's only entry
        }
        try {
            if (indexes(neighbour)) {
                m_entries.insert(implOf(entry->second), entry);
                return entry;
            }
            std::size_t before = 0;
            std::size_t count = 1;
            for (const_iterator it = entry; it != c.begin() && !c.key_comp()(std::prev(it)->first, entry->first); --it) {
                ++before;
                ++count;
            }
            for (const_iterator it = std::next(entry); !last && it != c.end() && !c.key_comp()(entry->first, it->first); ++it) {
                ++count;
            }
            if (count <= CROWD) {
                return entry;
            }
            m_entries.prepareInsert(count);
            iterator it = std::prev(entry, static_cast<std::ptrdiff_t>(before));
            for (std::size_t k = 0; k < count; ++k, ++it) {
                m_entries.insertPrepared(implOf(it->second), it);
            }
        } catch (...) {
            c.erase(entry);
            throw;
        }
        return entry;
    }

    // Calls f(first, count) for each key with more than CROWD entries.
    template <class F>
    static void forEachCrowd(Container& c, F&& f) {
        for (iterator first = c.begin(); first != c.end();) {
            iterator last = first;
            std::size_t count = 0;
            for (; last != c.end() && !c.key_comp()(first->first, last->first); ++last) {
                ++count;
            }
            if (count > CROWD) {
                f(first, count);
            }
            first = last;
        }
    }

    static bool sameKey(Container const& c, Key const& a, Key const& b) {
        return !c.key_comp()(a, b) && !c.key_comp()(b, a);
    }

    void forget(const_iterator entry) noexcept { m_entries.erase(implOf(entry->second), entry); }

    EntryTable<iterator> m_entries;
};

} // namespace qm::zero::internal
