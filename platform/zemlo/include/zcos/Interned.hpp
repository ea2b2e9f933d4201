#pragma once

// Interned names of the host's object system: one pooled text per distinct name, compared by
// identity. The null name stands for a missing or empty text.

#include <cstddef>
#include <functional>
#include <string>

namespace zcos {

namespace internal {
struct IdEmptyPolicy {};
} // namespace internal

template <class Policy>
class COSInternedBase {
public:
    COSInternedBase() noexcept = default;
    // For the pool only: pooled must stay valid for the process (the pool is never destroyed).
    explicit COSInternedBase(std::string const* pooled) noexcept : text_(pooled) {}

    bool isNull() const noexcept { return text_ == nullptr; }
    explicit operator bool() const noexcept { return text_ != nullptr; }
    // "" for the null name.
    char const* c_str() const noexcept { return text_ == nullptr ? "" : text_->c_str(); }
    std::string str() const { return text_ == nullptr ? std::string() : *text_; }

    friend bool operator==(COSInternedBase a, COSInternedBase b) noexcept { return a.text_ == b.text_; }
    friend bool operator!=(COSInternedBase a, COSInternedBase b) noexcept { return a.text_ != b.text_; }
    std::size_t hash() const noexcept { return std::hash<std::string const*>()(text_); }

private:
    std::string const* text_ = nullptr;
};

using COSInterned = COSInternedBase<internal::IdEmptyPolicy>;

namespace internal {
// The same text gives the same name; null or "" gives the null name.
COSInterned makeInterned(char const* text);
COSInterned makeInterned(std::string const& text);
} // namespace internal

} // namespace zcos

template <class Policy>
struct std::hash<zcos::COSInternedBase<Policy>> {
    std::size_t operator()(zcos::COSInternedBase<Policy> name) const noexcept { return name.hash(); }
};
