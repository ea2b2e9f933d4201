// The value functions of every class the model stores in values, instantiated once.

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <corvane/architecture/model/design/BaseConnector.hpp>
#include <corvane/architecture/model/design/Port.hpp>
#include <qm/zero/ElementValueClasses.hpp>

template struct qm::zero::internal::InstantiateElementValues<qm::zero::ElementValueClasses>;
