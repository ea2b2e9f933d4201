#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// The meta registry holds no type of the name asked for. Argument: that name (UTF-16).
class NoSuchType : public resource_core::BaseMsgID {
public:
    template <std::size_t N>
    explicit NoSuchType(char16_t const (&typeName)[N]) : BaseMsgID(detail::catalog, "NoSuchType", 1) {
        assignArgument(0, detail::toArgument(typeName));
    }
};

} // namespace qm0::messages
