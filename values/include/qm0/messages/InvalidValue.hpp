#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// A value given to an operation cannot serve in its place.
class InvalidValue : public resource_core::BaseMsgID {
public:
    InvalidValue() : BaseMsgID(detail::catalog, "InvalidValue", 0) {}
};

} // namespace qm0::messages
