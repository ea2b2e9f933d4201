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
    SequenceIterator(ElementSequence<X> const* sequence, X* slot) noexcept : sequence_(sequence), slot_(slot) {}

    // A new counted handle to what the slot holds after resolution; a proxy that stays is returned.
    X operator*() const {
        resolve();
        return *slot_;
    }

    X* operator->() const {
        resolve();
        return slot_;
    }

    SequenceIterator& operator++() noexcept {
        ++slot_;
        return *this;
    }
    SequenceIterator operator++(int) noexcept {
        SequenceIterator before = *this;
        ++slot_;
        return before;
    }
    SequenceIterator& operator--() noexcept {
        --slot_;
        return *this;
    }
    SequenceIterator operator+(difference_type offset) const noexcept { return {sequence_, slot_ + offset}; }
    difference_type operator-(SequenceIterator const& other) const noexcept { return slot_ - other.slot_; }
    bool operator==(SequenceIterator const& other) const noexcept { return slot_ == other.slot_; }

    ElementSequence<X> const* sequence() const noexcept { return sequence_; }
    X* slot() const noexcept { return slot_; }

private:
    void resolve() const;

    ElementSequence<X> const* sequence_ = nullptr;
    X* slot_ = nullptr;
};

} // namespace internal
} // namespace qm::zero
