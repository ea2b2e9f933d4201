#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// An element was to be created without a usable model.
class CannotCreateWithoutModel : public resource_core::BaseMsgID {
public:
    CannotCreateWithoutModel() : BaseMsgID(detail::catalog, "CannotCreateWithoutModel", 0) {}
};

} // namespace qm0::messages
