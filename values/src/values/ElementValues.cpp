// The value functions of the element handle classes listed in ElementValueClasses.

#include <qm/zero/ElementValueClasses.hpp>

template struct qm::zero::internal::InstantiateElementValues<qm::zero::ElementValueClasses>;
