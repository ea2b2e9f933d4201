#pragma once

// Raising a message of the host catalog "Zemlo:class" as a host-language error.

#include "component_Zemlo/catalog_class/key_InvalidHandle.hpp"
#include "matrix/detail.hpp"
#include "plinthos/core/except/MessageException.hpp"

// Hands the message to the host as an error; should the host not take over, throws
// Exception<Key, std::exception, void> itself. Never returns.
template <class Key>
[[noreturn]] void zxErrMsgId(Key const& message) {
    plinthos::core::except::Exception<Key, std::exception, void> const error(message);
    matrix::detail::do_legacy_zx_error(error);
    throw error;
}

namespace plinthos::core::except {
extern template class Exception<component_Zemlo::catalog_class::key_InvalidHandle, std::exception, void>;
} // namespace plinthos::core::except
