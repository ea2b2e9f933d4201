#pragma once

// Raising a message of the framework catalog "qm0:messages".

#include "plinthos/core/except/MessageException.hpp"
#include "qm0/messages/Messages.hpp"

namespace qm::zero {

// Throws Exception<Key, std::exception, void> carrying a copy of the message; never returns.
template <class Key>
[[noreturn]] void reportException(Key const& message) {
    throw plinthos::core::except::Exception<Key, std::exception, void>(message);
}

} // namespace qm::zero

namespace plinthos::core::except {
extern template class Exception<qm0::messages::NoSuchType, std::exception, void>;
extern template class Exception<qm0::messages::InvalidValue, std::exception, void>;
extern template class Exception<qm0::messages::CannotCastIncompatibleTypes, std::exception, void>;
extern template class Exception<qm0::messages::CannotCreateWithoutModel, std::exception, void>;
extern template class Exception<qm0::messages::CannotModifyProxy, std::exception, void>;
extern template class Exception<qm0::messages::UniquenessConstraint, std::exception, void>;
extern template class Exception<qm0::messages::CannotCreateCrossModelAssociation, std::exception, void>;
extern template class Exception<qm0::messages::CannotAddIncompatibleTypes, std::exception, void>;
extern template class Exception<qm0::messages::CannotAddNonExistentObject, std::exception, void>;
extern template class Exception<qm0::messages::CannotAddSecondObject, std::exception, void>;
} // namespace plinthos::core::except
