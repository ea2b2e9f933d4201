// The value functions of every class the model stores in values, instantiated once.

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <qm/zero/ElementValueClasses.hpp>

template struct qm::zero::internal::InstantiateElementValues<qm::zero::ElementValueClasses>;
