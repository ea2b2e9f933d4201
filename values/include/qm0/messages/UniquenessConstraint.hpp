#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// Another element already holds the key.
class UniquenessConstraint : public resource_core::BaseMsgID {
public:
    UniquenessConstraint() : BaseMsgID(detail::catalog, "UniquenessConstraint", 0) {}
};

} // namespace qm0::messages
