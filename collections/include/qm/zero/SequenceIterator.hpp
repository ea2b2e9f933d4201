#pragma once

// A position in an element sequence: the sequence and one slot of its vector. Reading a slot
// through a position resolves a proxy held there in place first.

#include <cstddef>

namespace qm::zero {

template <class X>
class ElementSequence;

namespace internal {

template <class X, bool IsConst>
class SequenceIterator;

template <class X>
class SequenceIterator<X, false> {
public:
    using difference_type = std::ptrdiff_t;
    using value_type = X;

    SequenceIterator() noexcept = default;
    SequenceIterator(ElementSequence<X> const* sequence, X* slot) noexcept : m_sequence(sequence), m_slot(slot) {}

    // A new counted handle to what the slot holds after resolution; a proxy that stays is returned.
    X operator*() const {
        resolve();
        return *m_slot;
    }

    X* operator->() const {
        resolve();
        return m_slot;
    }

    SequenceIterator& operator++() noexcept {
        ++m_slot;
        return *this;
    }
    SequenceIterator operator++(int) noexcept {
        SequenceIterator before = *this;
        ++m_slot;
        return before;
    }
    SequenceIterator& operator--() noexcept {
        --m_slot;
        return *this;
    }
    SequenceIterator operator+(difference_type offset) const noexcept { return {m_sequence, m_slot + offset}; }
    difference_type operator-(SequenceIterator const& other) const noexcept { return m_slot - other.m_slot; }
    bool operator==(SequenceIterator const& other) const noexcept { return m_slot == other.m_slot; }

    ElementSequence<X> const* sequence() const noexcept { return m_sequence; }
    X* slot() const noexcept { return m_slot; }

private:
    void resolve() const;

    ElementSequence<X> const* m_sequence = nullptr;
    X* m_slot = nullptr;
};

} // namespace internal
} // namespace qm::zero
