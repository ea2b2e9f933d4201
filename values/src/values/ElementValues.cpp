// The value functions of the framework's untyped element handle; the model's own classes are
// instantiated with ElementValueClasses where they are defined.

#include <qm/zero/ElementValueClasses.hpp>

template struct qm::zero::internal::InstantiateElementValues<qm::zero::ElementTypeList<qm::zero::ModelElement>>;
