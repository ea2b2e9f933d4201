#pragma once

// The element handle classes whose values the model stores, and the one helper that instantiates
// every value template for a list of them. The value templates work for any element handle class;
// instantiating them for the model's classes in one place keeps them out of every user's objects
// and proves each class fits them.
//
// When the analysis classes (corvane::analysis::Instance, NodeInstance, ...) and the sibling
// classes (corvane::services::proxy::ProxySource, corvane::property::PropertyUsage, ...) land, add
// them to ElementValueClasses and instantiate the list once, in the library that defines them:
//     template struct qm::zero::internal::InstantiateElementValues<qm::zero::ElementValueClasses>;

#include <cstddef>
#include <tuple>
#include <type_traits>

#include <qm/zero/ValueTemplates.hpp>

namespace qm::zero {

template <class... X>
struct ElementTypeList {};

using ElementValueClasses = ElementTypeList<ModelElement>;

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
