#pragma once
// The model's element directory: every element implementation of the model that still exists,
// by UUID. An open-addressing table of element pointers in groups of 16 slots, with one control
// byte per slot (empty, erased, or seven bits of the UUID's hash). A probe compares a whole
// group's control bytes at once and reads an element only where those bits agree, so the table
// may fill to 7/8 before it doubles (with one slot at a time, probes grew long above 3/4). The key
// is the element's own UUID: nothing is copied, a slot is 8 bytes and a control byte, and no
// element costs an allocation of its own.
#include "qm/zero/ModelElement.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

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
        for (Probe probe(hash, m_groupMask);; probe.next()) {
            Group const group(m_control.get() + probe.offset());
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                std::size_t const i = probe.offset() + lowest(bits);
                if (m_slots[i]->getUUID() == uuid) {
                    return m_slots[i];
                }
            }
            if (group.match(EMPTY) != 0) {
                return nullptr;
            }
        }
    }

    // The slot of the element filed under the element's UUID; a new slot holding the element when
    // there is none (inserted then reports true).
    Element*& findOrInsert(Element* element, bool& inserted)
    {
        if ((m_used + 1) * 8 > capacity() * 7) {
            // Erased slots count as used until a rebuild; a table mostly of them is rebuilt at
            // its size, else it doubles.
            rebuild(m_size * 2 + 2 > capacity() ? capacity() * 2 : capacity());
        }
        boost::uuids::uuid const& uuid = element->getUUID();
        std::size_t const hash = UuidHash()(uuid);
        uint8_t const tag = tagOf(hash);
        std::size_t reuse = NONE;
        std::size_t free = NONE;
        for (Probe probe(hash, m_groupMask);; probe.next()) {
            Group const group(m_control.get() + probe.offset());
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                std::size_t const i = probe.offset() + lowest(bits);
                if (m_slots[i]->getUUID() == uuid) {
                    inserted = false;
                    return m_slots[i];
                }
            }
            if (reuse == NONE) {
                if (uint32_t const erased = group.match(ERASED); erased != 0) {
                    reuse = probe.offset() + lowest(erased);
                }
            }
            if (uint32_t const empty = group.match(EMPTY); empty != 0) {
                free = probe.offset() + lowest(empty);
                break;
            }
        }
        std::size_t i = free;
        if (reuse != NONE) {
            i = reuse;
        } else {
            ++m_used;
        }
        m_control[i] = tag;
        m_slots[i] = element;
        ++m_size;
        inserted = true;
        return m_slots[i];
    }

    // Removes the slot holding exactly this element; another element under its UUID stays.
    void erase(Element* element) noexcept
    {
        if (m_size == 0) {
            return;
        }
        std::size_t const hash = UuidHash()(element->getUUID());
        uint8_t const tag = tagOf(hash);
        for (Probe probe(hash, m_groupMask);; probe.next()) {
            Group const group(m_control.get() + probe.offset());
            for (uint32_t bits = group.match(tag); bits != 0; bits &= bits - 1) {
                std::size_t const i = probe.offset() + lowest(bits);
                if (m_slots[i] == element) {
                    // A probe moves past a group only when the group has no empty slot; while it
                    // has one, no probe sequence runs through it and the slot can be empty again.
                    if (group.match(EMPTY) != 0) {
                        m_control[i] = EMPTY;
                        --m_used;
                    } else {
                        m_control[i] = ERASED;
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
        for (std::size_t i = 0; i < capacity(); ++i) {
            if (m_control[i] < EMPTY) {
                f(m_slots[i]);
            }
        }
    }

private:
    // A used slot holds seven bits of the hash (below 0x80).
    static constexpr uint8_t EMPTY = 0x80;
    static constexpr uint8_t ERASED = 0xfe;
    static constexpr std::size_t GROUP = 16;
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    static constexpr std::size_t PREFETCH = 8;

    static uint8_t tagOf(std::size_t hash) noexcept
    {
        return static_cast<uint8_t>(hash >> (sizeof(std::size_t) * 8 - 7));
    }
    static std::size_t lowest(uint32_t bits) noexcept { return static_cast<std::size_t>(__builtin_ctz(bits)); }

    // Sixteen control bytes; match gives a bit per byte equal to the value.
    class Group {
    public:
        explicit Group(uint8_t const* control) noexcept
        {
#if defined(__SSE2__)
            m_bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(control));
#else
            std::memcpy(m_bytes, control, GROUP);
#endif
        }
        uint32_t match(uint8_t value) const noexcept
        {
#if defined(__SSE2__)
            return static_cast<uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(m_bytes, _mm_set1_epi8(static_cast<char>(value)))));
#else
            uint32_t bits = 0;
            for (std::size_t i = 0; i < GROUP; ++i) {
                bits |= static_cast<uint32_t>(m_bytes[i] == value) << i;
            }
            return bits;
#endif
        }

    private:
#if defined(__SSE2__)
        __m128i m_bytes;
#else
        uint8_t m_bytes[GROUP];
#endif
    };

    // Groups in triangular steps from the hash's group: with a power-of-two count of groups it
    // visits every group once.
    class Probe {
    public:
        Probe(std::size_t hash, std::size_t groupMask) noexcept : m_mask(groupMask), m_group(hash & groupMask) {}
        std::size_t offset() const noexcept { return m_group * GROUP; }
        void next() noexcept
        {
            ++m_step;
            m_group = (m_group + m_step) & m_mask;
        }

    private:
        std::size_t m_mask;
        std::size_t m_group;
        std::size_t m_step = 0;
    };

    std::size_t capacity() const noexcept { return m_slots ? (m_groupMask + 1) * GROUP : 0; }

    void rebuild(std::size_t wanted)
    {
        std::size_t const count = wanted < GROUP ? GROUP : wanted;
        auto control = std::make_unique_for_overwrite<uint8_t[]>(count);
        std::memset(control.get(), EMPTY, count);
        auto slots = std::make_unique_for_overwrite<Element*[]>(count);
        std::size_t const groupMask = count / GROUP - 1;
        std::size_t const old = capacity();
        for (std::size_t i = 0; i < old; ++i) {
            // The elements lie anywhere in the heap: their UUIDs are fetched some slots ahead.
            if (std::size_t const ahead = i + PREFETCH; ahead < old && m_control[ahead] < EMPTY) {
                __builtin_prefetch(&m_slots[ahead]->getUUID());
            }
            if (m_control[i] < EMPTY) {
                for (Probe probe(UuidHash()(m_slots[i]->getUUID()), groupMask);; probe.next()) {
                    if (uint32_t const empty = Group(control.get() + probe.offset()).match(EMPTY); empty != 0) {
                        std::size_t const j = probe.offset() + lowest(empty);
                        control[j] = m_control[i];
                        slots[j] = m_slots[i];
                        break;
                    }
                }
            }
        }
        m_control = std::move(control);
        m_slots = std::move(slots);
        m_groupMask = groupMask;
        m_used = m_size;
    }

    std::unique_ptr<uint8_t[]> m_control;
    std::unique_ptr<Element*[]> m_slots;
    std::size_t m_groupMask = 0;
    std::size_t m_size = 0;
    // Slots in use or erased: a probe stops only at a group with an empty one.
    std::size_t m_used = 0;
};

} // namespace qm::zero::internal
