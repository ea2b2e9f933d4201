#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// A value does not suit the type asked for. Argument: the name of the type actually met, UTF-16
// from value checks, 8-bit from host value marshalers.
class CannotCastIncompatibleTypes : public resource_core::BaseMsgID {
public:
    template <detail::TypeNameText T>
    explicit CannotCastIncompatibleTypes(T const& actualTypeName)
        : BaseMsgID(detail::catalog, "CannotCastIncompatibleTypes", 1) {
        assignArgument(0, detail::toArgument(actualTypeName));
    }
};

} // namespace qm0::messages
