#pragma once

// Immutable UTF-16 text shared by counting. A copy is a pointer and a count, and the text a copy
// holds never changes: an element's name and every key filed under it are one block, and a key
// kept by an undo record is still the old text after the element was renamed. The empty text
// holds no block. Counts are not atomic, like the element handles'.

#include <compare>
#include <cstddef>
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
    // Whether both hold the same block (equal text is not enough).
    bool sameBlock(SharedText const& other) const noexcept { return m_block == other.m_block; }

    // Ordered by UTF-16 code unit, as std::u16string.
    friend bool operator==(SharedText const& a, SharedText const& b) noexcept {
        return a.m_block == b.m_block || a.str() == b.str();
    }
    friend std::strong_ordering operator<=>(SharedText const& a, SharedText const& b) noexcept {
        return a.m_block == b.m_block ? std::strong_ordering::equal : a.str() <=> b.str();
    }
    friend bool operator==(SharedText const& a, std::u16string const& b) noexcept { return a.str() == b; }
    friend std::strong_ordering operator<=>(SharedText const& a, std::u16string const& b) noexcept {
        return a.str() <=> b;
    }
    friend bool operator==(SharedText const& a, std::u16string_view b) noexcept { return a.str() == b; }
    friend std::strong_ordering operator<=>(SharedText const& a, std::u16string_view b) noexcept {
        return std::u16string_view(a.str()) <=> b;
    }
    friend bool operator==(SharedText const& a, char16_t const* b) noexcept { return a.str() == b; }
    friend std::strong_ordering operator<=>(SharedText const& a, char16_t const* b) noexcept {
        return std::u16string_view(a.str()) <=> std::u16string_view(b);
    }

private:
    struct Block {
        std::size_t count;
        std::u16string text;
    };
    static std::u16string const& emptyText() noexcept {
        static std::u16string const empty;
        return empty;
    }
    Block* m_block = nullptr;
};

} // namespace qm::zero
