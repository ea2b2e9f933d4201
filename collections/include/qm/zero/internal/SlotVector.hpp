#pragma once

// The slots of an element sequence: a vector of element handles that keeps its first slot in
// place. Most sequences of a model hold one element (a port's outgoing or incoming connector), and
// a vector made a heap block for it; here the block comes with the second element and then grows
// as a vector's does (1, 2, 4, ...). Capacity never shrinks on removal, so a sequence that goes
// from two elements to one and back allocates once, as a vector would.
//
// Handles hold one pointer and move as their bytes: growth, insertion, erasure, moves and swaps
// relocate slots with memcpy/memmove. Nothing points into the object but the iterators of its
// slots, so a move or swap of a vector holding its slot in place changes data(), as it leaves a
// heap buffer where it is.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace qm::zero::internal {

template <class X>
class SlotVector {
    static_assert(sizeof(X) == sizeof(void*) && alignof(X) <= alignof(void*), "element handles hold one pointer");

public:
    using value_type = X;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = X&;
    using const_reference = X const&;
    using iterator = X*;
    using const_iterator = X const*;

    SlotVector() noexcept { m_place.heap = nullptr; }

    // A copy of more than one slot takes a buffer of exactly its size.
    SlotVector(SlotVector const& other) : SlotVector() {
        if (other.m_size > 1) {
            m_place.heap = allocate(other.m_size);
            m_capacity = other.m_size;
        }
        X* const to = data();
        X const* const from = other.data();
        for (std::size_t i = 0; i < other.m_size; ++i) {
            ::new (static_cast<void*>(to + i)) X(from[i]);
        }
        m_size = other.m_size;
    }

    SlotVector(SlotVector&& other) noexcept : m_place(other.m_place), m_size(other.m_size), m_capacity(other.m_capacity) {
        other.forget();
    }

    // Both give the old slots up only after the new ones are in: a failed copy leaves this as it was.
    SlotVector& operator=(SlotVector const& other) {
        if (this != &other) {
            SlotVector(other).swap(*this);
        }
        return *this;
    }
    SlotVector& operator=(SlotVector&& other) noexcept {
        if (this != &other) {
            SlotVector(std::move(other)).swap(*this);
        }
        return *this;
    }

    ~SlotVector() {
        std::destroy_n(data(), m_size);
        if (onHeap()) {
            release(m_place.heap, m_capacity);
        }
    }

    X* data() noexcept { return onHeap() ? m_place.heap : std::launder(reinterpret_cast<X*>(m_place.inPlace)); }
    X const* data() const noexcept {
        return onHeap() ? m_place.heap : std::launder(reinterpret_cast<X const*>(m_place.inPlace));
    }
    X* begin() noexcept { return data(); }
    X* end() noexcept { return data() + m_size; }
    X const* begin() const noexcept { return data(); }
    X const* end() const noexcept { return data() + m_size; }

    std::size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    std::size_t capacity() const noexcept { return m_capacity; }
    static constexpr std::size_t max_size() noexcept {
        return static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(X);
    }

    X& operator[](std::size_t index) noexcept { return data()[index]; }
    X const& operator[](std::size_t index) const noexcept { return data()[index]; }
    X& back() noexcept { return data()[m_size - 1]; }
    X const& back() const noexcept { return data()[m_size - 1]; }

    // Room for `count` slots: a buffer of exactly that many when it is more than there is room for.
    void reserve(std::size_t count) {
        if (count > max_size()) {
            throw std::length_error("SlotVector::reserve");
        }
        if (count > m_capacity) {
            moveTo(allocate(count), count, m_size, 0);
        }
    }

    void push_back(X const& element) { insert(m_size, element); }

    // Puts a copy of the element before the slot at `index` (at most size()). A full vector grows
    // first; a failed growth changes nothing.
    void insert(std::size_t index, X const& element) {
        if (m_size == m_capacity) {
            std::size_t const grown = grownCapacity();
            X* const buffer = allocate(grown);
            // The element may be one of the slots: it is copied before they move.
            ::new (static_cast<void*>(buffer + index)) X(element);
            moveTo(buffer, grown, index, 1);
            ++m_size;
            return;
        }
        X entering = element;
        X* const slots = data();
        shift(slots + index + 1, slots + index, m_size - index);
        ::new (static_cast<void*>(slots + index)) X(std::move(entering));
        ++m_size;
    }

    // Takes the slot at `index` out, closing the gap.
    X erase(std::size_t index) noexcept {
        X* const slots = data();
        X held = std::move(slots[index]);
        slots[index].~X();
        shift(slots + index, slots + index + 1, m_size - index - 1);
        --m_size;
        return held;
    }

    // Removes the slots [first, last), closing the gap. The handles are released while the vector
    // still holds their (emptied) slots, as a vector's shifting assignments release them.
    void erase(X const* first, X const* last) noexcept {
        X* const slots = data();
        std::size_t const from = static_cast<std::size_t>(first - slots);
        std::size_t const to = static_cast<std::size_t>(last - slots);
        for (std::size_t i = from; i < to; ++i) {
            X gone = std::move(slots[i]);
        }
        std::destroy(slots + from, slots + to);
        shift(slots + from, slots + to, m_size - to);
        m_size -= to - from;
    }

    // Keeps the capacity, as a vector's clear does.
    void clear() noexcept {
        std::destroy_n(data(), m_size);
        m_size = 0;
    }

    void swap(SlotVector& other) noexcept {
        std::swap(m_place, other.m_place);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    // A capacity of one is the slot in place; more is a heap buffer.
    bool onHeap() const noexcept { return m_capacity > 1; }

    std::size_t grownCapacity() const {
        if (m_size == max_size()) {
            throw std::length_error("SlotVector::insert");
        }
        return m_size > max_size() - m_size ? max_size() : 2 * m_size;
    }

    static X* allocate(std::size_t count) { return std::allocator<X>().allocate(count); }
    static void release(X* buffer, std::size_t count) noexcept { std::allocator<X>().deallocate(buffer, count); }

    // Moves `count` slots as bytes; the source is left as raw bytes.
    static void shift(X* to, X const* from, std::size_t count) noexcept {
        if (count > 0) {
            std::memmove(static_cast<void*>(to), static_cast<void const*>(from), count * sizeof(X));
        }
    }

    // Moves the slots into the new buffer of `capacity`, leaving `gap` slots before the slot at
    // `at` (already filled by the caller), and frees the old buffer.
    void moveTo(X* buffer, std::size_t capacity, std::size_t at, std::size_t gap) noexcept {
        X* const slots = data();
        shift(buffer, slots, at);
        shift(buffer + at + gap, slots + at, m_size - at);
        if (onHeap()) {
            release(m_place.heap, m_capacity);
        }
        m_place.heap = buffer;
        m_capacity = capacity;
    }

    // Empty, with the slot in place, after the contents went elsewhere.
    void forget() noexcept {
        m_place.heap = nullptr;
        m_size = 0;
        m_capacity = 1;
    }

    union Place {
        X* heap;
        alignas(X) unsigned char inPlace[sizeof(X)];
    } m_place;
    std::size_t m_size = 0;
    std::size_t m_capacity = 1;
};

} // namespace qm::zero::internal
