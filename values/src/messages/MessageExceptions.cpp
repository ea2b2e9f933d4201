// The exception classes of every message key, compiled once here.

#include "component_Zemlo/zxErrMsgId.hpp"
#include "qm/zero/reportException.hpp"

namespace plinthos::core::except {
template class Exception<qm0::messages::NoSuchType, std::exception, void>;
template class Exception<qm0::messages::InvalidValue, std::exception, void>;
template class Exception<qm0::messages::CannotCastIncompatibleTypes, std::exception, void>;
template class Exception<qm0::messages::CannotCreateWithoutModel, std::exception, void>;
template class Exception<qm0::messages::CannotModifyProxy, std::exception, void>;
template class Exception<qm0::messages::UniquenessConstraint, std::exception, void>;
template class Exception<qm0::messages::CannotCreateCrossModelAssociation, std::exception, void>;
template class Exception<qm0::messages::CannotAddIncompatibleTypes, std::exception, void>;
template class Exception<qm0::messages::CannotAddNonExistentObject, std::exception, void>;
template class Exception<qm0::messages::CannotAddSecondObject, std::exception, void>;
template class Exception<component_Zemlo::catalog_class::key_InvalidHandle, std::exception, void>;
} // namespace plinthos::core::except
