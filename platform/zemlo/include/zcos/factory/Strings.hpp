#pragma once

#include <string>

struct zxArray_tag;

namespace zcos::factory {

// The UTF-16 text of a char array or of a "string" value object; null or an empty array gives "".
// Any other kind raises "Zemlo:convert:NotAString".
std::u16string extractString(zxArray_tag const* array);

namespace detail {
// Readies the host's text types; harmless to call again.
void initStringDataTypes();
} // namespace detail

} // namespace zcos::factory
