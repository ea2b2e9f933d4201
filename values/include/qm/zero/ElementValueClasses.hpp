#pragma once

// The element handle classes whose values the model stores, and the one helper that instantiates
// every value template for a list of them. The value templates work for any element handle class;
// instantiating them once for the model's classes keeps them out of every user's objects and
// proves that each class fits them.
//
// ElementValueClasses is the one list of those classes. It needs declarations only; the library
// that defines all of them instantiates it once, in one source file, after including their headers:
//     template struct qm::zero::internal::InstantiateElementValues<qm::zero::ElementValueClasses>;

#include <cstddef>
#include <tuple>
#include <type_traits>

#include <qm/zero/ValueTemplates.hpp>

namespace qm::zero {

template <class... X>
struct ElementTypeList {};

} // namespace qm::zero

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
namespace corvane::services::proxy {
class ProxySource;
}
namespace corvane::architecture::model::design {
class Architecture;
class BaseComponent;
class BaseConnector;
class Port;
} // namespace corvane::architecture::model::design
namespace corvane::property {
class PropertySetUsage;
class PropertyUsage;
} // namespace corvane::property
namespace corvane::internal {
class NamedElement;
}

namespace qm::zero {

// Every element class whose values are checked, read, built, copied, compared or hashed: the
// framework's untyped handle, the twelve analysis classes and the sibling models' classes.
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
    corvane::services::proxy::ProxySource,
    corvane::architecture::model::design::Architecture,
    corvane::architecture::model::design::BaseComponent,
    corvane::architecture::model::design::BaseConnector,
    corvane::architecture::model::design::Port,
    corvane::property::PropertySetUsage,
    corvane::property::PropertyUsage,
    corvane::internal::NamedElement>;

namespace internal {

template <class List>
struct InstantiateElementValues;

template <class... X>
struct InstantiateElementValues<ElementTypeList<X...>> {
    static_assert((ElementHandle<X> && ...), "every listed class must be an element handle class");

    static constexpr std::size_t count = sizeof...(X);

    // Taking the addresses instantiates every value function of every listed class.
    static std::size_t instantiate() { return (functionsOf<X>() + ... + 0); }

private:
    template <class Y>
    static std::size_t functionsOf() {
        std::tuple const functions{&Value::checkCompatible<Y>,  &Value::getValue<Y>,
                                   &Value::createElementValue<Y>, &Value::genericDeleter<Y>,
                                   &Value::genericCloner<Y>,      &Value::genericComparator<Y>,
                                   &Value::genericHasher<Y>};
        return std::tuple_size_v<std::remove_const_t<decltype(functions)>>;
    }
};

} // namespace internal
} // namespace qm::zero
