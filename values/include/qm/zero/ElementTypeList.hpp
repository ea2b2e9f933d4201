#pragma once

// A list of element handle classes, and the one helper that instantiates every value template for
// such a list. The value templates work for any element handle class; instantiating them once for
// a library's classes keeps them out of every user's objects and proves that each class fits them.
// The library that defines the classes instantiates its list once, in one source file, after
// including their headers:
//     template struct qm::zero::internal::InstantiateElementValues<TheList>;

#include <cstddef>
#include <tuple>
#include <type_traits>

#include <qm/zero/ValueTemplates.hpp>

namespace qm::zero {

template <class... X>
struct ElementTypeList {};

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
