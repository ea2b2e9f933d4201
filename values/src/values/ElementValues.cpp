// The value functions of the framework's untyped element handle; the model's classes are
// instantiated with their list (qm/zero/ElementValueClasses.hpp) in the model library.

#include <qm/zero/ElementTypeList.hpp>

template struct qm::zero::internal::InstantiateElementValues<qm::zero::ElementTypeList<qm::zero::ModelElement>>;
