/*
 * Random access over a plain-value sequence through a pointer to the sequence and an index, with
 * no pointer to an element. Moving and comparing touch only those two fields; the sequence's
 * values are looked up afresh at each dereference. The iterator does not own the sequence, which
 * must outlive every read through it.
 */
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>

namespace qm::zero {

// A declaration is enough to hold the pointer; the full class is needed only where a dereference
// is instantiated.
template <class T>
class PrimitiveSequence;

namespace internal {

// One position of one plain-value sequence. It stays meaningful while the sequence changes,
// designating the same index.
template <class T, bool Const>
class SequenceIteratorPrimitive {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T const*;
    using reference = T const&;

    // Two default-constructed iterators compare equal, but neither may be dereferenced, as there
    // is no sequence behind them.
    SequenceIteratorPrimitive() noexcept = default;
    SequenceIteratorPrimitive(PrimitiveSequence<T> const* sequence, std::size_t index) noexcept
        : m_sequence(sequence), m_index(index) {}

    // Values of a sequence change only through its operations, so reading is all an iterator
    // offers.
    reference operator*() const { return m_sequence->values()[m_index]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }

    SequenceIteratorPrimitive& operator++() noexcept { ++m_index; return *this; }
    SequenceIteratorPrimitive operator++(int) noexcept { auto old = *this; ++m_index; return old; }
    SequenceIteratorPrimitive& operator--() noexcept { --m_index; return *this; }
    SequenceIteratorPrimitive operator--(int) noexcept { auto old = *this; --m_index; return old; }
    // A negative n converts to unsigned and wraps, which still lands right: index 5 with n = -2
    // gives 3. Nothing checks the result against the sequence's size.
    SequenceIteratorPrimitive& operator+=(difference_type n) noexcept { m_index += n; return *this; }
    SequenceIteratorPrimitive& operator-=(difference_type n) noexcept { m_index -= n; return *this; }
    friend SequenceIteratorPrimitive operator+(SequenceIteratorPrimitive it, difference_type n) noexcept { return it += n; }
    friend SequenceIteratorPrimitive operator+(difference_type n, SequenceIteratorPrimitive it) noexcept { return it += n; }
    friend SequenceIteratorPrimitive operator-(SequenceIteratorPrimitive it, difference_type n) noexcept { return it -= n; }
    friend difference_type operator-(SequenceIteratorPrimitive const& a, SequenceIteratorPrimitive const& b) noexcept {
        // Each index is cast before subtracting so that the result can be negative: 2 - 5 gives
        // -3.
        return static_cast<difference_type>(a.m_index) - static_cast<difference_type>(b.m_index);
    }

    friend bool operator==(SequenceIteratorPrimitive const& a, SequenceIteratorPrimitive const& b) noexcept {
        return a.m_sequence == b.m_sequence && a.m_index == b.m_index;
    }
    // Ordering looks at the index alone, so it has meaning only between iterators of the same
    // sequence.
    friend auto operator<=>(SequenceIteratorPrimitive const& a, SequenceIteratorPrimitive const& b) noexcept {
        return a.m_index <=> b.m_index;
    }

    PrimitiveSequence<T> const* sequence() const noexcept { return m_sequence; }
    std::size_t index() const noexcept { return m_index; }

private:
    PrimitiveSequence<T> const* m_sequence = nullptr;
    std::size_t m_index = 0;
};

} // namespace internal
} // namespace qm::zero
