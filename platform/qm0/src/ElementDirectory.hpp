#pragma once
// The model's element directory: every element implementation of the model that still exists,
// by UUID. An open-addressing table of element pointers in groups of seven, each group one cache
// line: eight control bytes (empty, erased, or seven bits of the UUID's hash; the eighth never
// matches) and the seven slots. A probe compares a group's control bytes at once and reads an
// element only where those bits agree; placing or finding an element touches one line of the
// table where control bytes and slots in arrays of their own touched two, each a cache miss once
// the table outgrows the cache. The key is the element's own UUID: nothing is copied, and no
// element costs an allocation of its own.
//
// The count of groups grows by half and by a third in turn (1, 2, 3, 4, 6, 8, 12, ...), so that a
// table just past a growth is 58% full where a doubled one was 44%; from 2^16 groups on it doubles,
// since each growth reads every element's UUID, a cache miss apiece in a model of that size, and
// growing by half and a third moves each element about 2.4 times where doubling moves it once.
// A hash picks its group by the high half of its product with the count, which any count takes,
// and its control byte from its low bits; a probe walks the groups in order from there, wrapping
// at the end.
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::zero::internal {

class ElementDirectory {
public:
    using Element = ModelElement::Impl;

    ElementDirectory() = default;
    ElementDirectory(ElementDirectory const&) = delete;
    ElementDirectory& operator=(ElementDirectory const&) = delete;

    std::size_t size() const noexcept { return m_size; }

    Element* find(boost::uuids::uuid const& uuid) const noexcept
    {
        if (m_size == 0) {
            return nullptr;
        }
        std::size_t const hash = UuidHash()(uuid);
        uint8_t const tag = tagOf(hash);
        for (Probe probe(hash, groupCount());; probe.next()) {
            Group const& group = m_groups[probe.group()];
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                Element* const element = group.slots[lowest(bits)];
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
        __builtin_prefetch(&m_groups[groupOf(UuidHash()(element->getUUID()), groupCount())], 1);
        m_pending[m_pendingCount++] = element;
        ++m_used;
        ++m_size;
        if (m_pendingCount == PENDING) {
            placePending();
        }
    }

    // The slot of the element filed under the element's UUID; a new slot holding the element when
    // there is none (inserted then reports true).
    Element*& findOrInsert(Element* element, bool& inserted)
    {
        reserveOne();
        placePending();
        boost::uuids::uuid const& uuid = element->getUUID();
        std::size_t const hash = UuidHash()(uuid);
        uint8_t const tag = tagOf(hash);
        Group* reuse = nullptr;
        std::size_t reuseAt = 0;
        for (Probe probe(hash, groupCount());; probe.next()) {
            Group& group = m_groups[probe.group()];
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                std::size_t const i = lowest(bits);
                if (group.slots[i]->getUUID() == uuid) {
                    inserted = false;
                    return group.slots[i];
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
        reuse->control[reuseAt] = tag;
        reuse->slots[reuseAt] = element;
        ++m_size;
        inserted = true;
        return reuse->slots[reuseAt];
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
        std::size_t const hash = UuidHash()(element->getUUID());
        uint8_t const tag = tagOf(hash);
        for (Probe probe(hash, groupCount());; probe.next()) {
            Group& group = m_groups[probe.group()];
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                std::size_t const i = lowest(bits);
                if (group.slots[i] == element) {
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
                    f(group.slots[i]);
                }
            }
        }
    }

private:
    // A used slot holds seven bits of the hash (below 0x80). The eighth control byte of a group
    // has no slot and holds a value no probe looks for.
    static constexpr uint8_t EMPTY = 0x80;
    static constexpr uint8_t ERASED = 0xfe;
    static constexpr uint8_t NO_SLOT = 0xff;
    static constexpr std::size_t SLOTS = 7;
    // Elements waiting to be placed: enough creations for a group's miss to complete.
    static constexpr std::size_t PENDING = 16;
    static constexpr std::size_t DOUBLING_FROM = std::size_t{1} << 16;

    // The group takes the hash's high bits, the control byte its low seven.
    static uint8_t tagOf(std::size_t hash) noexcept { return static_cast<uint8_t>(hash & 0x7f); }
    static std::size_t groupOf(std::size_t hash, std::size_t count) noexcept
    {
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
        uint8_t control[SLOTS + 1];
        Element* slots[SLOTS];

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

    // Groups in order from the hash's group, wrapping at the end: every group once, whatever the
    // count (triangular steps visit every group only of a power-of-two count).
    class Probe {
    public:
        Probe(std::size_t hash, std::size_t count) noexcept : m_count(count), m_group(groupOf(hash, count)) {}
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

    static Groups emptyGroups(std::size_t count)
    {
        auto* const raw = static_cast<Group*>(::operator new[](count * sizeof(Group), std::align_val_t{alignof(Group)}));
        for (std::size_t g = 0; g < count; ++g) {
            std::memset(raw[g].control, EMPTY, SLOTS);
            raw[g].control[SLOTS] = NO_SLOT;
        }
        return Groups(raw);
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

    // Writes the element into the first free slot of its probe sequence (an erased one first
    // within a group); true when that slot was erased.
    static bool placeFree(Group* groups, std::size_t count, std::size_t hash, Element* element) noexcept
    {
        for (Probe probe(hash, count);; probe.next()) {
            Group& group = groups[probe.group()];
            uint32_t const erased = group.match(ERASED);
            uint32_t const free = erased != 0 ? erased : group.match(EMPTY);
            if (free != 0) {
                std::size_t const i = lowest(free);
                group.control[i] = tagOf(hash);
                group.slots[i] = element;
                return erased != 0;
            }
        }
    }

    // The pending elements' slots were counted as used when they came; one that takes an erased
    // slot gives its count back.
    void placePending() const noexcept
    {
        for (std::size_t k = 0; k < m_pendingCount; ++k) {
            if (placeFree(m_groups.get(), m_groupCount, UuidHash()(m_pending[k]->getUUID()), m_pending[k])) {
                --m_used;
            }
        }
        m_pendingCount = 0;
    }

    void rebuild(std::size_t wanted)
    {
        std::size_t const count = wanted < 1 ? 1 : wanted;
        Groups groups = emptyGroups(count);
        std::size_t const old = groupCount();
        for (std::size_t g = 0; g < old; ++g) {
            // The elements lie anywhere in the heap and so do their new groups: the UUIDs of the
            // elements two groups ahead are fetched, and the new groups of those one group ahead,
            // while this group's are placed.
            if (g + 2 < old) {
                Group const& ahead = m_groups[g + 2];
                for (std::size_t i = 0; i < SLOTS; ++i) {
                    if (ahead.control[i] < EMPTY) {
                        __builtin_prefetch(&ahead.slots[i]->getUUID());
                    }
                }
            }
            if (g + 1 < old) {
                Group const& next = m_groups[g + 1];
                for (std::size_t i = 0; i < SLOTS; ++i) {
                    if (next.control[i] < EMPTY) {
                        __builtin_prefetch(&groups[groupOf(UuidHash()(next.slots[i]->getUUID()), count)], 1);
                    }
                }
            }
            Group const& from = m_groups[g];
            for (std::size_t i = 0; i < SLOTS; ++i) {
                if (from.control[i] >= EMPTY) {
                    continue;
                }
                Element* const element = from.slots[i];
                placeFree(groups.get(), count, UuidHash()(element->getUUID()), element);
            }
        }
        for (std::size_t k = 0; k < m_pendingCount; ++k) {
            placeFree(groups.get(), count, UuidHash()(m_pending[k]->getUUID()), m_pending[k]);
        }
        m_pendingCount = 0;
        m_groups = std::move(groups);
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

} // namespace qm::zero::internal
