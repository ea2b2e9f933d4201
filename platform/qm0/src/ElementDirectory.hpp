#pragma once
// The model's element directory: every element implementation of the model that still exists,
// by UUID. An open-addressing table of element pointers in groups of seven, each group one cache
// line: seven control bytes (empty, erased, or seven bits of the UUID's hash), a byte of flags and
// the seven slots. A probe compares a group's control bytes at once and reads an element only
// where those bits agree; placing or finding an element touches one line of the table where
// control bytes and slots in arrays of their own touched two, each a cache miss once the table
// outgrows the cache. The key is the element's own UUID: nothing is copied, and no element costs
// an allocation of its own.
//
// The count of groups grows by half and by a third in turn (1, 2, 3, 4, 6, 8, 12, ...), so that a
// table just past a growth is 58% full where a doubled one was 44%; from 2^16 groups on it doubles,
// since growing by half and a third moves each element about 2.4 times where doubling moves it
// once. A hash picks its group from its top KeyBits bits, scaled to the count, which any count
// takes, and its control byte from its low bits; a probe walks the groups in order from there,
// wrapping at the end.
//
// Each slot keeps those top bits beside the pointer, in the address bits a heap block leaves
// unused (the four low ones of a 16-byte aligned block, the high ones above a user-space address),
// so that a growth places every element without reading its UUID: a cache miss apiece once the
// elements outgrow the cache. A pointer that has no room for them is kept bare and flagged, and
// its element is read, as is every element when the table has more groups than the bits tell.
//
// An element whose UUID the model's generator just drew (122 random bits) cannot meet another
// under it, so it needs no probe at creation: its group is fetched and it waits in a small buffer
// until the buffer fills and is placed, so that the group's cache miss overlaps the creations in
// between where one probe per creation stalled on it. The table grows when such an element comes,
// so placing the buffer never allocates; every reader places the buffer first or searches it.
#include "qm/zero/ModelElement.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::zero::internal {

// UUIDs are random or name hashes already: folding the two halves spreads them well.
inline std::size_t hashUuid(boost::uuids::uuid const& u) noexcept
{
    uint64_t a, b;
    std::memcpy(&a, u.data, 8);
    std::memcpy(&b, u.data + 8, 8);
    uint64_t const h = a ^ (b * 0x9e3779b97f4a7c15ull);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// KeyBits: how many of the hash's top bits a slot keeps (at most what a pointer leaves free).
template <unsigned KeyBits>
class BasicElementDirectory {
    struct Group;

public:
    using Element = ModelElement::Impl;

    // Tables of up to this many groups grow from the bits kept in the slots.
    static constexpr std::size_t COVERED_GROUPS = std::size_t{1} << KeyBits;

    BasicElementDirectory() = default;
    BasicElementDirectory(BasicElementDirectory const&) = delete;
    BasicElementDirectory& operator=(BasicElementDirectory const&) = delete;

    std::size_t size() const noexcept { return m_size; }

    // A filed element's place; valid until the next insertion.
    class Slot {
    public:
        Element* get() const noexcept { return m_group->element(m_index); }
        // Another element under the same UUID takes the place.
        void set(Element* element) const noexcept { m_group->store(m_index, hashUuid(element->getUUID()), element); }

    private:
        friend class BasicElementDirectory;
        Slot(Group* group, std::size_t index) noexcept : m_group(group), m_index(index) {}
        Group* m_group;
        std::size_t m_index;
    };

    Element* find(boost::uuids::uuid const& uuid) const noexcept
    {
        if (m_size == 0) {
            return nullptr;
        }
        std::size_t const hash = hashUuid(uuid);
        uint8_t const tag = tagOf(hash);
        for (Probe probe = probeOf(hash);; probe.next()) {
            Group const& group = m_groups[probe.group()];
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                Element* const element = group.element(lowest(bits));
                if (element->getUUID() == uuid) {
                    return element;
                }
            }
            if (group.match(EMPTY) != 0) {
                break;
            }
        }
        for (std::size_t k = 0; k < m_pendingCount; ++k) {
            if (m_pending[k]->getUUID() == uuid) {
                return m_pending[k];
            }
        }
        return nullptr;
    }

    // Files an element whose UUID was just drawn at random, without looking for another under it.
    void insertDrawn(Element* element)
    {
        reserveOne();
        // The group is fetched now and written when the buffer is placed.
        __builtin_prefetch(&m_groups[groupOf(hashUuid(element->getUUID()), groupCount())], 1);
        m_pending[m_pendingCount++] = element;
        ++m_used;
        ++m_size;
        if (m_pendingCount == PENDING) {
            placePending();
        }
    }

    // The slot of the element filed under the element's UUID; a new slot holding the element when
    // there is none (inserted then reports true).
    Slot findOrInsert(Element* element, bool& inserted)
    {
        reserveOne();
        placePending();
        boost::uuids::uuid const& uuid = element->getUUID();
        std::size_t const hash = hashUuid(uuid);
        uint8_t const tag = tagOf(hash);
        Group* reuse = nullptr;
        std::size_t reuseAt = 0;
        for (Probe probe = probeOf(hash);; probe.next()) {
            Group& group = m_groups[probe.group()];
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                std::size_t const i = lowest(bits);
                if (group.element(i)->getUUID() == uuid) {
                    inserted = false;
                    return Slot(&group, i);
                }
            }
            if (reuse == nullptr) {
                if (uint32_t const erased = group.match(ERASED); erased != 0) {
                    reuse = &group;
                    reuseAt = lowest(erased);
                }
            }
            if (uint32_t const empty = group.match(EMPTY); empty != 0) {
                if (reuse == nullptr) {
                    reuse = &group;
                    reuseAt = lowest(empty);
                    ++m_used;
                }
                break;
            }
        }
        reuse->store(reuseAt, hash, element);
        ++m_size;
        inserted = true;
        return Slot(reuse, reuseAt);
    }

    // Removes the slot holding exactly this element; another element under its UUID stays.
    void erase(Element* element) noexcept
    {
        if (m_size == 0) {
            return;
        }
        for (std::size_t k = 0; k < m_pendingCount; ++k) {
            if (m_pending[k] == element) {
                m_pending[k] = m_pending[--m_pendingCount];
                --m_used;
                --m_size;
                return;
            }
        }
        std::size_t const hash = hashUuid(element->getUUID());
        uint8_t const tag = tagOf(hash);
        for (Probe probe = probeOf(hash);; probe.next()) {
            Group& group = m_groups[probe.group()];
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                std::size_t const i = lowest(bits);
                if (group.element(i) == element) {
                    // A probe moves past a group only when the group has no empty slot; while it
                    // has one, no probe sequence runs through it and the slot can be empty again.
                    if (group.match(EMPTY) != 0) {
                        group.control[i] = EMPTY;
                        --m_used;
                    } else {
                        group.control[i] = ERASED;
                    }
                    --m_size;
                    return;
                }
            }
            if (group.match(EMPTY) != 0) {
                return;
            }
        }
    }

    template <class F>
    void forEach(F&& f) const
    {
        placePending();
        for (std::size_t g = 0; g < groupCount(); ++g) {
            Group const& group = m_groups[g];
            for (std::size_t i = 0; i < SLOTS; ++i) {
                if (group.control[i] < EMPTY) {
                    f(group.element(i));
                }
            }
        }
    }

private:
    // A used slot holds seven bits of the hash (below 0x80).
    static constexpr uint8_t EMPTY = 0x80;
    static constexpr uint8_t ERASED = 0xfe;
    static constexpr std::size_t SLOTS = 7;
    // Elements waiting to be placed: enough creations for a group's miss to complete.
    static constexpr std::size_t PENDING = 16;
    static constexpr std::size_t DOUBLING_FROM = std::size_t{1} << 16;

    // Where a slot keeps the key beside the pointer: the low bits of a 16-byte aligned block and
    // the bits above a user-space address.
    static constexpr unsigned LOW_KEY_BITS = 4;
    static constexpr unsigned ADDRESS_BITS = 47;
    static constexpr uintptr_t LOW_KEY_MASK = (uintptr_t{1} << LOW_KEY_BITS) - 1;
    static constexpr uintptr_t ADDRESS_MASK = ((uintptr_t{1} << ADDRESS_BITS) - 1) & ~LOW_KEY_MASK;
    static_assert(sizeof(uintptr_t) == 8, "a slot keeps the key in a 64-bit word");
    static_assert(KeyBits >= 1 && KeyBits <= 64 - ADDRESS_BITS + LOW_KEY_BITS, "the key fits beside an address");

    // The group and the kept key take the hash's top bits, the control byte its low seven.
    static uint8_t tagOf(std::size_t hash) noexcept { return static_cast<uint8_t>(hash & 0x7f); }
    static std::size_t keyOf(std::size_t hash) noexcept { return hash >> (64 - KeyBits); }
    static std::size_t groupOfKey(std::size_t key, std::size_t count) noexcept { return (key * count) >> KeyBits; }
    static std::size_t groupOf(std::size_t hash, std::size_t count) noexcept
    {
        if (count <= COVERED_GROUPS) {
            return groupOfKey(keyOf(hash), count);
        }
        __extension__ using Wide = unsigned __int128;
        return static_cast<std::size_t>((static_cast<Wide>(hash) * count) >> 64);
    }
    static std::size_t grownCount(std::size_t count) noexcept
    {
        if (count < 2) {
            return count + 1;
        }
        if (count >= DOUBLING_FROM) {
            return count * 2;
        }
        return (count & (count - 1)) == 0 ? count / 2 * 3 : count / 3 * 4;
    }
    static std::size_t lowest(uint32_t bits) noexcept { return static_cast<std::size_t>(__builtin_ctz(bits)); }

    struct alignas(64) Group {
        uint8_t control[SLOTS];
        // A bit per slot whose word is the bare pointer, without the key.
        uint8_t bare;
        uintptr_t words[SLOTS];

        bool isBare(std::size_t i) const noexcept { return ((bare >> i) & 1) != 0; }
        Element* element(std::size_t i) const noexcept
        {
            uintptr_t const mask = ADDRESS_MASK | (uintptr_t{0} - ((bare >> i) & 1));
            return reinterpret_cast<Element*>(words[i] & mask);
        }
        std::size_t key(std::size_t i) const noexcept
        {
            uintptr_t const word = words[i];
            return static_cast<std::size_t>((word & LOW_KEY_MASK) | ((word >> ADDRESS_BITS) << LOW_KEY_BITS));
        }
        void store(std::size_t i, std::size_t hash, Element* element) noexcept
        {
            uintptr_t const address = reinterpret_cast<uintptr_t>(element);
            uint8_t const bit = static_cast<uint8_t>(1u << i);
            if ((address & ~ADDRESS_MASK) == 0) {
                std::size_t const k = keyOf(hash);
                words[i] = address | (k & LOW_KEY_MASK) | (static_cast<uintptr_t>(k >> LOW_KEY_BITS) << ADDRESS_BITS);
                bare = static_cast<uint8_t>(bare & ~bit);
            } else {
                words[i] = address;
                bare = static_cast<uint8_t>(bare | bit);
            }
            control[i] = tagOf(hash);
        }
        // Slot i takes what slot j of the other group holds.
        void copy(std::size_t i, Group const& other, std::size_t j) noexcept
        {
            control[i] = other.control[j];
            words[i] = other.words[j];
            uint8_t const bit = static_cast<uint8_t>(1u << i);
            bare = static_cast<uint8_t>(other.isBare(j) ? bare | bit : bare & ~bit);
        }

        // A bit per slot that holds an element.
        uint32_t used() const noexcept
        {
#if defined(__SSE2__)
            __m128i const bytes = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(control));
            return ~static_cast<uint32_t>(_mm_movemask_epi8(bytes)) & ((1u << SLOTS) - 1);
#else
            uint32_t bits = 0;
            for (std::size_t i = 0; i < SLOTS; ++i) {
                bits |= static_cast<uint32_t>(control[i] < EMPTY) << i;
            }
            return bits;
#endif
        }

        // A bit per slot whose control byte equals the value (bit i for slot i).
        uint32_t match(uint8_t value) const noexcept
        {
#if defined(__SSE2__)
            __m128i const bytes = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(control));
            auto const equal = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value))));
            return static_cast<uint32_t>(equal) & ((1u << SLOTS) - 1);
#else
            uint32_t bits = 0;
            for (std::size_t i = 0; i < SLOTS; ++i) {
                bits |= static_cast<uint32_t>(control[i] == value) << i;
            }
            return bits;
#endif
        }
    };
    static_assert(sizeof(Group) == 64, "a group fills one cache line");

    // Groups in order from the start group, wrapping at the end: every group once, whatever the
    // count (triangular steps visit every group only of a power-of-two count).
    class Probe {
    public:
        Probe(std::size_t start, std::size_t count) noexcept : m_count(count), m_group(start) {}
        std::size_t group() const noexcept { return m_group; }
        void next() noexcept { m_group = m_group + 1 == m_count ? 0 : m_group + 1; }

    private:
        std::size_t m_count;
        std::size_t m_group;
    };

    struct GroupsDeleter {
        void operator()(Group* groups) const noexcept { ::operator delete[](groups, std::align_val_t{alignof(Group)}); }
    };
    using Groups = std::unique_ptr<Group[], GroupsDeleter>;

    std::size_t groupCount() const noexcept { return m_groupCount; }
    std::size_t capacity() const noexcept { return groupCount() * SLOTS; }
    Probe probeOf(std::size_t hash) const noexcept { return Probe(groupOf(hash, groupCount()), groupCount()); }

    static Groups allocateGroups(std::size_t count)
    {
        return Groups(static_cast<Group*>(::operator new[](count * sizeof(Group), std::align_val_t{alignof(Group)})));
    }
    static void empty(Group& group) noexcept
    {
        std::memset(group.control, EMPTY, SLOTS);
        group.bare = 0;
    }

    // Room for one more element, counting the pending ones: the growth happens here, never while
    // the pending elements are placed.
    void reserveOne()
    {
        if ((m_used + 1) * 8 > capacity() * 7) {
            // Erased slots count as used until a rebuild; a table mostly of them is rebuilt at
            // its size, else it grows.
            rebuild(m_size * 2 + 2 > capacity() ? grownCount(groupCount()) : groupCount());
        }
    }

    // The first group of the probe sequence the slot's element takes in a table of count groups:
    // from the kept key where it suffices, else from the element's UUID.
    static std::size_t homeOf(Group const& group, std::size_t i, std::size_t count) noexcept
    {
        if (count <= COVERED_GROUPS && !group.isBare(i)) {
            return groupOfKey(group.key(i), count);
        }
        return groupOf(hashUuid(group.element(i)->getUUID()), count);
    }

    // The first free slot of a probe sequence (an erased one first within a group), counted as
    // reused in erased when it was erased.
    static std::pair<Group*, std::size_t> freeSlot(Group* groups, Probe probe, bool& erased) noexcept
    {
        for (;; probe.next()) {
            Group& group = groups[probe.group()];
            uint32_t const reusable = group.match(ERASED);
            uint32_t const free = reusable != 0 ? reusable : group.match(EMPTY);
            if (free != 0) {
                erased = reusable != 0;
                return {&group, lowest(free)};
            }
        }
    }

    // The pending elements' slots were counted as used when they came; one that takes an erased
    // slot gives its count back.
    void placePending() const noexcept
    {
        for (std::size_t k = 0; k < m_pendingCount; ++k) {
            std::size_t const hash = hashUuid(m_pending[k]->getUUID());
            bool erased = false;
            auto const [group, i] = freeSlot(m_groups.get(), Probe(groupOf(hash, m_groupCount), m_groupCount), erased);
            group->store(i, hash, m_pending[k]);
            if (erased) {
                --m_used;
            }
        }
        m_pendingCount = 0;
    }

    // A table being filled in the order of its groups, each group emptied when a probe first
    // reaches it: the groups are written once, in one pass, where emptying the whole table first
    // took a pass of its own through memory the filling then read again.
    class Filling {
    public:
        explicit Filling(std::size_t count) : m_groups(allocateGroups(count)), m_count(count) {}

        // The first empty slot of the probe sequence from the start group.
        std::pair<Group*, std::size_t> emptySlot(std::size_t start) noexcept
        {
            for (Probe probe(start, m_count);; probe.next()) {
                while (probe.group() >= m_ready) {
                    empty(m_groups[m_ready++]);
                }
                Group& group = m_groups[probe.group()];
                if (uint32_t const free = group.match(EMPTY); free != 0) {
                    return {&group, lowest(free)};
                }
            }
        }

        Groups finish() noexcept
        {
            while (m_ready < m_count) {
                empty(m_groups[m_ready++]);
            }
            return std::move(m_groups);
        }

    private:
        Groups m_groups;
        std::size_t m_count;
        std::size_t m_ready = 0;
    };

    void rebuild(std::size_t wanted)
    {
        std::size_t const count = wanted < 1 ? 1 : wanted;
        Filling filling(count);
        std::size_t const old = groupCount();
        bool const fromKeys = count <= COVERED_GROUPS;
        // A hash's group grows with the hash in a table of any count, so walking the old table in
        // order fills the new one nearly in order too. Only the UUIDs read lie anywhere in the
        // heap: those of the group two ahead are fetched while this group's elements are placed.
        for (std::size_t g = 0; g < old; ++g) {
            if (g + 2 < old) {
                Group const& ahead = m_groups[g + 2];
                uint32_t const read = fromKeys ? ahead.used() & ahead.bare : ahead.used();
                for (uint32_t bits = read; bits != 0; bits &= bits - 1) {
                    __builtin_prefetch(&ahead.element(lowest(bits))->getUUID());
                }
            }
            Group const& from = m_groups[g];
            for (uint32_t bits = from.used(); bits != 0; bits &= bits - 1) {
                std::size_t const i = lowest(bits);
                auto const [group, at] = filling.emptySlot(homeOf(from, i, count));
                group->copy(at, from, i);
            }
        }
        for (std::size_t k = 0; k < m_pendingCount; ++k) {
            std::size_t const hash = hashUuid(m_pending[k]->getUUID());
            auto const [group, i] = filling.emptySlot(groupOf(hash, count));
            group->store(i, hash, m_pending[k]);
        }
        m_pendingCount = 0;
        m_groups = filling.finish();
        m_groupCount = count;
        m_used = m_size;
    }

    Groups m_groups;
    std::size_t m_groupCount = 0;
    std::size_t m_size = 0;
    // Slots in use or erased, and one for each pending element: a probe stops only at a group
    // with an empty one.
    mutable std::size_t m_used = 0;
    mutable std::size_t m_pendingCount = 0;
    mutable Element* m_pending[PENDING];
};

// The key bits a pointer leaves: 17 above a user-space address and 4 below a 16-byte aligned one,
// enough for 2^21 groups (12.8 million elements).
class ElementDirectory final : public BasicElementDirectory<21> {};

} // namespace qm::zero::internal
