#pragma once
// The model's element directory: every element implementation of the model that still exists,
// by UUID. An open-addressing table of element pointers, probed linearly from the UUID's hash,
// with one control byte per slot beside it (empty, erased, or seven bits of the hash), so that a
// probe reads an element only where those bits agree. The key is the element's own UUID: nothing
// is copied, a slot is 8 bytes and a control byte, and no element costs an allocation of its own.
#include "qm/zero/ModelElement.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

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
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            uint8_t const c = m_control[i];
            if (c == EMPTY) {
                return nullptr;
            }
            if (c == tag && m_slots[i]->getUUID() == uuid) {
                return m_slots[i];
            }
        }
    }

    // The slot of the element filed under the element's UUID; a new slot holding the element when
    // there is none (inserted then reports true).
    Element*& findOrInsert(Element* element, bool& inserted)
    {
        if ((m_used + 1) * 4 > capacity() * 3) {
            // Erased slots count as used until a rebuild; a table mostly of them is rebuilt at
            // its size, else it doubles.
            rebuild(m_size * 2 + 2 > capacity() ? capacity() * 2 : capacity());
        }
        boost::uuids::uuid const& uuid = element->getUUID();
        std::size_t const hash = UuidHash()(uuid);
        uint8_t const tag = tagOf(hash);
        std::size_t reuse = NONE;
        std::size_t i = hash & m_mask;
        for (;; i = (i + 1) & m_mask) {
            uint8_t const c = m_control[i];
            if (c == EMPTY) {
                break;
            }
            if (c == ERASED) {
                if (reuse == NONE) {
                    reuse = i;
                }
            } else if (c == tag && m_slots[i]->getUUID() == uuid) {
                inserted = false;
                return m_slots[i];
            }
        }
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
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            uint8_t const c = m_control[i];
            if (c == EMPTY) {
                return;
            }
            if (c == tag && m_slots[i] == element) {
                // The probe sequence of a later slot runs through this one only when the next slot
                // is in use; otherwise the slot can be empty again.
                m_control[i] = m_control[(i + 1) & m_mask] == EMPTY ? EMPTY : ERASED;
                if (m_control[i] == EMPTY) {
                    --m_used;
                }
                --m_size;
                return;
            }
        }
    }

    template <class F>
    void forEach(F&& f) const
    {
        for (std::size_t i = 0; i < capacity(); ++i) {
            if (m_control[i] >= TAGGED) {
                f(m_slots[i]);
            }
        }
    }

private:
    static constexpr uint8_t EMPTY = 0;
    static constexpr uint8_t ERASED = 1;
    static constexpr uint8_t TAGGED = 0x80;
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    static constexpr std::size_t FIRST_CAPACITY = 16;

    static uint8_t tagOf(std::size_t hash) noexcept
    {
        return static_cast<uint8_t>(TAGGED | (hash >> (sizeof(std::size_t) * 8 - 7)));
    }

    std::size_t capacity() const noexcept { return m_slots ? m_mask + 1 : 0; }

    void rebuild(std::size_t wanted)
    {
        std::size_t const count = wanted < FIRST_CAPACITY ? FIRST_CAPACITY : wanted;
        auto control = std::make_unique<uint8_t[]>(count);
        auto slots = std::make_unique_for_overwrite<Element*[]>(count);
        std::size_t const mask = count - 1;
        for (std::size_t i = 0; i < capacity(); ++i) {
            if (m_control[i] >= TAGGED) {
                std::size_t j = UuidHash()(m_slots[i]->getUUID()) & mask;
                while (control[j] != EMPTY) {
                    j = (j + 1) & mask;
                }
                control[j] = m_control[i];
                slots[j] = m_slots[i];
            }
        }
        m_control = std::move(control);
        m_slots = std::move(slots);
        m_mask = mask;
        m_used = m_size;
    }

    std::unique_ptr<uint8_t[]> m_control;
    std::unique_ptr<Element*[]> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
    // Slots in use or erased: a probe stops only at an empty one.
    std::size_t m_used = 0;
};

} // namespace qm::zero::internal
