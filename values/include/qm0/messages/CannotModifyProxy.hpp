#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// A change was asked of an element that only stands for one not at hand.
class CannotModifyProxy : public resource_core::BaseMsgID {
public:
    CannotModifyProxy() : BaseMsgID(detail::catalog, "CannotModifyProxy", 0) {}
};

} // namespace qm0::messages
