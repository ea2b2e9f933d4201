#pragma once

// The element handle classes whose values the model stores: the framework's untyped handle, the
// analysis classes and the sibling models' classes the model reads through values. The model
// library instantiates their value functions once (model/src/ElementValues.cpp); a class joins
// the list when its header exists. Declarations are enough here.

#include <qm/zero/ElementTypeList.hpp>

namespace corvane::analysis {
class ConnectorInstance;
class Instance;
class InstanceModel;
class NodeInstance;
class PortInstance;
class ValueSet;
} // namespace corvane::analysis
namespace corvane::services::proxy {
class ProxySource;
}
namespace corvane::internal {
class NamedElement;
}

namespace qm::zero {

using ElementValueClasses = ElementTypeList<
    ModelElement,
    corvane::analysis::ConnectorInstance,
    corvane::analysis::Instance,
    corvane::analysis::InstanceModel,
    corvane::analysis::NodeInstance,
    corvane::analysis::PortInstance,
    corvane::analysis::ValueSet,
    corvane::services::proxy::ProxySource,
    corvane::internal::NamedElement>;

} // namespace qm::zero
