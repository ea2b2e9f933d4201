#pragma once

// The element handle classes whose values the model stores: the framework's untyped handle, the
// analysis classes and the sibling models' classes the model reads through values. The model
// library instantiates their value functions once (model/src/ElementValues.cpp); a class joins
// the list when its header exists. Declarations are enough here.

#include <qm/zero/ElementTypeList.hpp>

namespace corvane::analysis {
class AnalysisPropertyDefinition;
class ArchitectureInstance;
class ConnectorInstance;
class Instance;
class InstanceModel;
class ModelValueSet;
class NodeInstance;
class PortInstance;
class PropertySetMapping;
class PropertySetValue;
class PropertyValue;
class ValueSet;
} // namespace corvane::analysis
namespace corvane::architecture::model::design {
class BaseConnector;
class Port;
} // namespace corvane::architecture::model::design
namespace corvane::property {
class PropertyUsage;
}
namespace corvane::services::proxy {
class ProxySource;
}
namespace corvane::internal {
class NamedElement;
}

namespace qm::zero {

using ElementValueClasses = ElementTypeList<
    ModelElement,
    corvane::analysis::AnalysisPropertyDefinition,
    corvane::analysis::ArchitectureInstance,
    corvane::analysis::ConnectorInstance,
    corvane::analysis::Instance,
    corvane::analysis::InstanceModel,
    corvane::analysis::ModelValueSet,
    corvane::analysis::NodeInstance,
    corvane::analysis::PortInstance,
    corvane::analysis::PropertySetMapping,
    corvane::analysis::PropertySetValue,
    corvane::analysis::PropertyValue,
    corvane::analysis::ValueSet,
    corvane::architecture::model::design::BaseConnector,
    corvane::architecture::model::design::Port,
    corvane::property::PropertyUsage,
    corvane::services::proxy::ProxySource,
    corvane::internal::NamedElement>;

} // namespace qm::zero
