#pragma once

// The key of a text-keyed map entry: the shared text, and beside it where its units are and how
// many. A tree search compares the new key with the key of each node it passes, and a node's
// shared text reaches its units through the text's block: three dependent loads a level (node,
// block, units), each a cache miss in a large tree. With the units' address and count in the node
// the compare reads the node and then the units. An entry of a map keyed by shared text is 48
// bytes in an allocator block of 64, so the second word costs no memory.

#include "qm/zero/SharedText.hpp"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace qm::zero::internal {

class FiledText : public SharedText {
public:
    FiledText() noexcept = default;
    explicit FiledText(SharedText const& text) noexcept : SharedText(text), m_units(packed(str())) {}
    explicit FiledText(SharedText&& text) noexcept : SharedText(std::move(text)), m_units(packed(str())) {}
    FiledText(FiledText const& other) noexcept = default;
    // The moved-from key holds no text, so it must not keep the units' address either.
    FiledText(FiledText&& other) noexcept : SharedText(std::move(other)), m_units(std::exchange(other.m_units, 0)) {}
    FiledText& operator=(FiledText other) noexcept {
        SharedText::operator=(std::move(static_cast<SharedText&>(other)));
        std::swap(m_units, other.m_units);
        return *this;
    }
    ~FiledText() = default;

    // The units, read without the block when they could be packed.
    std::u16string_view units() const noexcept {
        if (m_units == 0) {
            return str();
        }
        return {reinterpret_cast<char16_t const*>(m_units & ADDRESS), static_cast<std::size_t>(m_units >> ADDRESS_BITS)};
    }

    friend std::strong_ordering operator<=>(FiledText const& a, FiledText const& b) noexcept {
        return a.sameBlock(b) ? std::strong_ordering::equal : SharedText::order(a.units(), b.units());
    }
    friend std::strong_ordering operator<=>(FiledText const& a, SharedText const& b) noexcept {
        return a.sameBlock(b) ? std::strong_ordering::equal : SharedText::order(a.units(), b.str());
    }
    friend std::strong_ordering operator<=>(FiledText const& a, std::u16string_view b) noexcept {
        return SharedText::order(a.units(), b);
    }
    friend std::strong_ordering operator<=>(FiledText const& a, std::u16string const& b) noexcept {
        return SharedText::order(a.units(), b);
    }
    friend std::strong_ordering operator<=>(FiledText const& a, char16_t const* b) noexcept {
        return SharedText::order(a.units(), b);
    }

private:
    // Address and count in one word: user-space addresses take the low 48 bits on the 64-bit
    // targets built for, and a key has fewer than 2^16 units. Anything else is left to the block
    // (zero), so the order never depends on either assumption.
    static constexpr unsigned ADDRESS_BITS = 48;
    static constexpr std::uint64_t ADDRESS = (std::uint64_t{1} << ADDRESS_BITS) - 1;

    static std::uint64_t packed(std::u16string_view text) noexcept {
        auto const address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text.data()));
        if (sizeof(std::uintptr_t) > sizeof(std::uint64_t) || (address & ~ADDRESS) != 0 ||
            text.size() >= (std::size_t{1} << (64 - ADDRESS_BITS))) {
            return 0;
        }
        return address | (static_cast<std::uint64_t>(text.size()) << ADDRESS_BITS);
    }

    std::uint64_t m_units = 0;
};

// The key a journal slot or a key getter holds for an entry's key: the text without the units'
// address, which only the entry needs.
template <class K>
struct HeldKey {
    using type = K;
};
template <>
struct HeldKey<FiledText> {
    using type = SharedText;
};

} // namespace qm::zero::internal
