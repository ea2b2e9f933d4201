#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// A unique collection already holds the element.
class CannotAddSecondObject : public resource_core::BaseMsgID {
public:
    CannotAddSecondObject() : BaseMsgID(detail::catalog, "CannotAddSecondObject", 0) {}
};

} // namespace qm0::messages
