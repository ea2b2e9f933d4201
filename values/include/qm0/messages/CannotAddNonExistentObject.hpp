#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// An empty handle, or one whose element no longer exists, was to be stored.
class CannotAddNonExistentObject : public resource_core::BaseMsgID {
public:
    CannotAddNonExistentObject() : BaseMsgID(detail::catalog, "CannotAddNonExistentObject", 0) {}
};

} // namespace qm0::messages
