#pragma once

#include "qm0/messages/detail/MessageArgument.hpp"

namespace qm0::messages {

// A feature that stays inside its model was given an element of another model.
class CannotCreateCrossModelAssociation : public resource_core::BaseMsgID {
public:
    CannotCreateCrossModelAssociation() : BaseMsgID(detail::catalog, "CannotCreateCrossModelAssociation", 0) {}
};

} // namespace qm0::messages
