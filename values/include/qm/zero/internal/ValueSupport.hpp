#pragma once

// Non-template pieces of the value checks, kept out of line so that every typed read costs one
// call and the registry is reached from one place.

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include <qm/zero/Value.hpp>
#include <qm/zero/meta/Meta.hpp>

#include <corvane/analysis/ComputationSemantics.hpp>

// The architecture model's port action: a 32-bit enumeration that port instances hold. Declared
// here so that its values can be checked and read before that model's header is included; the
// architecture model defines it with this underlying type.
namespace corvane::architecture::model::core {
enum class PortAction : std::int32_t;
}

namespace qm::zero::internal {

// The built-in primitive types a value check compares with.
enum class StandardType { STRING, BOOLEAN, INTEGER64, UINTEGER8, UINTEGER64, ZXARRAY };

// True when `type` is the standard type; the shared handle is filled on first need and kept.
bool isStandardType(StandardType which, meta::Type const& type);

// The standard type itself (empty when the registry does not know it).
meta::Type standardType(StandardType which);

// True when `type` is the type the registry holds under `qualifiedName` (looked up every time).
bool isRegisteredType(char16_t const* qualifiedName, meta::Type const& type);

// The type the registry holds under `qualifiedName`, or an empty handle.
meta::Type registeredType(char16_t const* qualifiedName);

// True for a value of any enumeration.
bool isAnyEnumType(meta::Type const& type);

// An element class told by its implementation object, conforming to `target`.
bool isElementClassConformingTo(meta::Type const& type, meta::Type const& target);

// An element class told by the metaclass of its implementation.
bool isElementClassByMetaclass(meta::Type const& type);

// A primitive type that the registry confirms for the run-time type name `typeIdName`.
bool isPrimitiveTypeForTypeId(meta::Type const& type, char const* typeIdName);

// Raises "CannotCastIncompatibleTypes" naming `actual`, the type the value really has.
[[noreturn]] void raiseIncompatibleValue(meta::Type const& actual);

// Qualified names of the enumerations values are checked against, looked up in the registry on
// every check.
template <class E>
struct EnumerationName;

template <>
struct EnumerationName<corvane::analysis::ComputationSemantics> {
    static constexpr char16_t const* value = u"corvane.analysis.ComputationSemantics";
};

template <>
struct EnumerationName<corvane::architecture::model::core::PortAction> {
    static constexpr char16_t const* value = u"corvane.architecture.model.core.PortAction";
};

template <class E>
concept RegisteredEnumeration = std::is_enum_v<E> && sizeof(E) == 4 && requires {
    { EnumerationName<E>::value } -> std::convertible_to<char16_t const*>;
};

// Element handle classes: a counted handle whose implementation is a model element.
template <class X>
concept ElementHandle = std::is_class_v<X> && requires { typename X::Impl; } &&
    std::is_base_of_v<ModelElement::Impl, typename X::Impl>;

// Enumerators travel inside values as 64-bit cells holding the sign-extended 32-bit enumerator.
template <RegisteredEnumeration E>
constexpr unsigned long enumeratorCell(E e) {
    return static_cast<unsigned long>(static_cast<long>(static_cast<std::int32_t>(e)));
}

template <RegisteredEnumeration E>
constexpr E enumeratorFromCell(unsigned long cell) {
    return static_cast<E>(static_cast<std::int32_t>(static_cast<std::uint32_t>(cell)));
}

} // namespace qm::zero::internal
