#pragma once

// How the constructors of the message keys turn their parameters into message arguments: each
// parameter becomes the alternative that fits its type.

#include "resource_core/BaseMsgID.hpp"

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace qm0::messages::detail {

inline constexpr std::string_view catalog = "qm0:messages";

template <class T>
concept TypeNameText = std::same_as<T, std::u16string> || std::same_as<T, std::string>;

inline resource_core::BaseMsgID::Argument toArgument(std::u16string const& text) {
    return resource_core::BaseMsgID::Argument(std::in_place_index<2>, text);
}

inline resource_core::BaseMsgID::Argument toArgument(std::string const& text) {
    return resource_core::BaseMsgID::Argument(std::in_place_index<1>, text);
}

// The units before the first NUL; never reads past the array, even when it holds no NUL.
template <std::size_t N>
resource_core::BaseMsgID::Argument toArgument(char16_t const (&text)[N]) {
    std::u16string_view const whole(text, N);
    return resource_core::BaseMsgID::Argument(std::in_place_index<2>, whole.substr(0, whole.find(u'\0')));
}

} // namespace qm0::messages::detail
