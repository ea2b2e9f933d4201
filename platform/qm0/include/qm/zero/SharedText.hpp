#pragma once

// Immutable UTF-16 text shared by counting. A copy is a pointer and a count, and the text a copy
// holds never changes: an element's name and every key filed under it are one block, and a key
// kept by an undo record is still the old text after the element was renamed. The empty text
// holds no block. Counts are not atomic, like the element handles'.

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace qm::zero {

class SharedText {
public:
    SharedText() noexcept = default;
    // Implicit, so that key getters answering std::u16string make keys.
    SharedText(std::u16string const& text) : m_block(text.empty() ? nullptr : new Block{1, text}) {}
    SharedText(std::u16string&& text) : m_block(text.empty() ? nullptr : new Block{1, std::move(text)}) {}
    SharedText(char16_t const* text) : SharedText(std::u16string(text)) {}

    SharedText(SharedText const& other) noexcept : m_block(other.m_block) {
        if (m_block != nullptr) {
            ++m_block->count;
        }
    }
    SharedText(SharedText&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    SharedText& operator=(SharedText other) noexcept {
        std::swap(m_block, other.m_block);
        return *this;
    }
    ~SharedText() {
        if (m_block != nullptr && --m_block->count == 0) {
            delete m_block;
        }
    }

    // A stable reference while this copy holds the text.
    std::u16string const& str() const noexcept { return m_block != nullptr ? m_block->text : emptyText(); }
    operator std::u16string const&() const noexcept { return str(); }
    bool empty() const noexcept { return m_block == nullptr; }
    std::size_t size() const noexcept { return str().size(); }
    // The text's block as one word, its count with it, for a holder that keeps tag bits beside it
    // (the three low bits are clear; the empty text is 0); adopt takes such a word back.
    std::uintptr_t release() noexcept { return reinterpret_cast<std::uintptr_t>(std::exchange(m_block, nullptr)); }
    static SharedText adopt(std::uintptr_t word) noexcept {
        SharedText text;
        text.m_block = reinterpret_cast<Block*>(word);
        return text;
    }

    // Whether both hold the same block (equal text is not enough).
    bool sameBlock(SharedText const& other) const noexcept { return m_block == other.m_block; }

    // Ordered by UTF-16 code unit, as std::u16string.
    friend bool operator==(SharedText const& a, SharedText const& b) noexcept {
        return a.m_block == b.m_block || same(a.str(), b.str());
    }
    friend std::strong_ordering operator<=>(SharedText const& a, SharedText const& b) noexcept {
        return a.m_block == b.m_block ? std::strong_ordering::equal : order(a.view(), b.view());
    }
    // What the trees' searches ask, inlined into them: each step of a search is one such compare.
    [[gnu::always_inline]] friend bool operator<(SharedText const& a, SharedText const& b) noexcept {
        return a.m_block != b.m_block && orderInPlace(a.view(), b.view()) < 0;
    }
    friend bool operator==(SharedText const& a, std::u16string_view b) noexcept { return same(a.str(), b); }
    friend std::strong_ordering operator<=>(SharedText const& a, std::u16string_view b) noexcept {
        return order(a.str(), b);
    }
    friend bool operator==(SharedText const& a, std::u16string const& b) noexcept { return same(a.str(), b); }
    friend std::strong_ordering operator<=>(SharedText const& a, std::u16string const& b) noexcept {
        return order(a.str(), b);
    }
    friend bool operator==(SharedText const& a, char16_t const* b) noexcept { return same(a.str(), b); }
    friend std::strong_ordering operator<=>(SharedText const& a, char16_t const* b) noexcept {
        return order(a.str(), b);
    }

private:
    // The order of code units. Keys of one map often share a long prefix, so the first unit that
    // differs is found four at a time: on a little-endian machine the lowest differing 16 bits of
    // two 8-byte words are the first differing unit.
    static std::strong_ordering order(std::u16string_view a, std::u16string_view b) noexcept { return orderInPlace(a, b); }
    // The same, inlined where it is called: `<` of two keys, each step of a tree's search.
    [[gnu::always_inline]] static std::strong_ordering orderInPlace(std::u16string_view a, std::u16string_view b) noexcept {
        return differenceFrom(a, b, 0).order;
    }
    // The order, and the first unit at which the texts differ (the shorter one's length where one
    // is the other's prefix), of two texts whose first `from` units are known to be equal.
    struct Difference {
        std::strong_ordering order;
        std::size_t at;
    };
    [[gnu::always_inline]] static Difference differenceFrom(std::u16string_view a, std::u16string_view b, std::size_t from) noexcept {
        std::size_t const common = a.size() < b.size() ? a.size() : b.size();
        std::size_t i = from;
        if constexpr (std::endian::native == std::endian::little) {
            for (; i + 4 <= common; i += 4) {
                std::uint64_t x;
                std::uint64_t y;
                std::memcpy(&x, a.data() + i, sizeof x);
                std::memcpy(&y, b.data() + i, sizeof y);
                if (x != y) {
                    i += static_cast<std::size_t>(std::countr_zero(x ^ y)) / 16;
                    return {a[i] <=> b[i], i};
                }
            }
        }
        for (; i < common; ++i) {
            if (a[i] != b[i]) {
                return {a[i] <=> b[i], i};
            }
        }
        return {a.size() <=> b.size(), common};
    }

    // The text without the empty text's guarded static.
    std::u16string_view view() const noexcept {
        return m_block != nullptr ? std::u16string_view(m_block->text) : std::u16string_view();
    }

    struct Block {
        std::size_t count;
        std::u16string text;
    };
    static bool same(std::u16string_view a, std::u16string_view b) noexcept {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
    }
    static std::u16string const& emptyText() noexcept {
        static std::u16string const empty;
        return empty;
    }
    Block* m_block = nullptr;
    static_assert(alignof(Block) >= 8, "a released block leaves three low bits for tags");

    friend class TextProbe;
};

// A text searched for by one descent of a tree of shared text (a lower or upper bound, a find),
// ordered as the text itself. Its units' address and count are read once, where a key read them
// again at every step. Each key compared bounds the rest of the descent from below or above, and
// every key between two bounds shares with the probe at least the units both bounds share with
// it: those are not compared again, so that a step deep in a tree of names with long common
// prefixes compares only their last units. The descent also notes whether it met text equal to
// its own: on the way to an upper bound that is whether the bound's predecessor holds the same
// text, which the filing after equal keys would otherwise compare again. A probe serves one
// descent only; its bounds mean nothing to another.
class TextProbe {
public:
    explicit TextProbe(SharedText const& text) noexcept : m_text(text.view()) {}
    explicit TextProbe(std::u16string_view text) noexcept : m_text(text) {}
    TextProbe(TextProbe const&) = delete;
    TextProbe& operator=(TextProbe const&) = delete;

    bool metEqual() const noexcept { return m_metEqual; }

    [[gnu::always_inline]] friend bool operator<(TextProbe const& a, SharedText const& b) noexcept {
        return a.order(b) < 0;
    }
    [[gnu::always_inline]] friend bool operator<(SharedText const& a, TextProbe const& b) noexcept {
        return b.order(a) > 0;
    }

private:
    // This text against the key's. An equal key bounds nothing new: the descent goes on between
    // it and a bound already known.
    [[gnu::always_inline]] std::strong_ordering order(SharedText const& key) const noexcept {
        std::size_t const known = m_sharedBelow < m_sharedAbove ? m_sharedBelow : m_sharedAbove;
        SharedText::Difference const difference = SharedText::differenceFrom(m_text, key.view(), known);
        if (difference.order < 0) {
            m_sharedAbove = difference.at;
        } else if (difference.order > 0) {
            m_sharedBelow = difference.at;
        } else {
            m_metEqual = true;
        }
        return difference.order;
    }

    std::u16string_view m_text;
    // The units shared with the greatest key below this text and the least above it met so far.
    mutable std::size_t m_sharedBelow = 0;
    mutable std::size_t m_sharedAbove = 0;
    mutable bool m_metEqual = false;
};

} // namespace qm::zero
