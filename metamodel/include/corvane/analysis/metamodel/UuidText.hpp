#pragma once

// The metamodel's identities are written as canonical UUID texts. They are checked when the tables
// compile, and turned into the 16-byte form where the framework wants one.

#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstddef>

namespace corvane::analysis::metamodel {

namespace detail {
constexpr int hexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}
constexpr bool isHyphenPosition(std::size_t i) noexcept { return i == 8 || i == 13 || i == 18 || i == 23; }
} // namespace detail

// 36 characters in the 8-4-4-4-12 form with lower-case digits, version 3 and variant bits 10: the
// form of every identity of the metamodel, so a mistyped digit there is caught.
constexpr bool isNameBasedUuidText(char const* text) noexcept
{
    if (text == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < 36; ++i) {
        char const c = text[i];
        if (c == '\0') {
            return false;
        }
        if (detail::isHyphenPosition(i) ? c != '-' : detail::hexDigit(c) < 0) {
            return false;
        }
    }
    int const variant = detail::hexDigit(text[19]);
    return text[36] == '\0' && text[14] == '3' && variant >= 8 && variant <= 11;
}

// The bytes of the text in reading order: the first byte is the first two digits. The text must
// pass isNameBasedUuidText.
constexpr std::array<unsigned char, 16> uuidBytes(char const* text) noexcept
{
    std::array<unsigned char, 16> bytes{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < 36; i += 2) {
        if (detail::isHyphenPosition(i)) {
            ++i;
        }
        bytes[n++] = static_cast<unsigned char>(detail::hexDigit(text[i]) * 16 + detail::hexDigit(text[i + 1]));
    }
    return bytes;
}

inline boost::uuids::uuid toUuid(char const* text) noexcept
{
    std::array<unsigned char, 16> const bytes = uuidBytes(text);
    boost::uuids::uuid uuid{};
    for (std::size_t i = 0; i < 16; ++i) {
        uuid.data[i] = bytes[i];
    }
    return uuid;
}

} // namespace corvane::analysis::metamodel
