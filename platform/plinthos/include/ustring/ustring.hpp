#pragma once

// Stand-in string conversions. Malformed input becomes U+FFFD rather than failing, so a
// conversion never loses the rest of a text.

#include <string>

// UTF-8 (ASCII included) to UTF-16.
std::u16string to_ustring(std::string const& text);

// UTF-16 to UTF-8.
std::string ustring_to_utf8(std::u16string const& text);
