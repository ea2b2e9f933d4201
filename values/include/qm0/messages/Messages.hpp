#pragma once

// Every key of the framework catalog "qm0:messages".

#include "qm0/messages/CannotAddIncompatibleTypes.hpp"
#include "qm0/messages/CannotAddNonExistentObject.hpp"
#include "qm0/messages/CannotAddSecondObject.hpp"
#include "qm0/messages/CannotCastIncompatibleTypes.hpp"
#include "qm0/messages/CannotCreateCrossModelAssociation.hpp"
#include "qm0/messages/CannotCreateWithoutModel.hpp"
#include "qm0/messages/CannotModifyProxy.hpp"
#include "qm0/messages/InvalidValue.hpp"
#include "qm0/messages/NoSuchType.hpp"
#include "qm0/messages/UniquenessConstraint.hpp"
