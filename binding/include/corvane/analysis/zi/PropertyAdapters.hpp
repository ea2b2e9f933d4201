#pragma once

// Host properties of the element classes: one getter adapter and one setter adapter per value
// kind, over a plain accessor function of the class, and the row factories that make a property
// description from a class's members.
//
// | value type T of the accessor                     | host type string                 | host value                      |
// |--------------------------------------------------|----------------------------------|---------------------------------|
// | bool, int64_t, uint8_t                           | "logical/int64/uint8 scalar"     | the raw scalar                  |
// | std::u16string                                   | "ZcosFactoryString scalar"       | a char row ("" gives 0x0)       |
// | an element handle                                | the host class of its metaclass  | the registry's one host object  |
// | an enumeration with an EnumHostClass             | its host class name              | a 1x1 object of that class      |
// | qm::zero::ReferenceCollection const*             | "qm.zero.Set"                    | the collection's host object    |
// | qm::zero::AbstractPrimitiveCollection const*     | "qm.zero.PrimitiveSet"           | the collection's host object    |
//
// Every get and set first takes the object as the native object of the host class of X; a
// foreign, empty or destroyed one raises "InvalidHandle" before the model is read.

#include "corvane/analysis/internal/Places.hpp"
#include "corvane/analysis/zi/Invoke.hpp"

#include <corvane/analysis/ComputationSemantics.hpp>
#include <corvane/architecture/model/core/PortAction.hpp>
#include <qm/zero/AbstractPrimitiveCollection.hpp>
#include <qm/zero/ReferenceCollection.hpp>
#include <qm/zero/zi/PrimitiveProperty.hpp>
#include <zcos/COSInterface.hpp>
#include <zcos/factory/Impl.hpp>
#include <zcos/factory/RawScalar.hpp>
#include <zcos/factory/Strings.hpp>
#include <zx/zx.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace corvane::analysis::zi {

// The host class an enumeration's values cross as; an enumeration without one is no property type.
template <class E>
struct EnumHostClass;

template <>
struct EnumHostClass<ComputationSemantics> {
    static constexpr char const* name = "corvane.internal.analysis.ComputationSemantics";
};

template <>
struct EnumHostClass<architecture::model::core::PortAction> {
    static constexpr char const* name = "corvane.architecture.model.core.PortAction";
};

namespace detail {

template <class T>
concept HostEnum = std::is_enum_v<T> && requires { EnumHostClass<T>::name; };

template <class T>
concept ElementHandleType = std::is_base_of_v<qm::zero::ModelElement, T> && requires { T::metaClass(); };

template <class T>
concept RawScalar = std::is_same_v<T, bool> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint8_t>;

// The native object of the host class, null for a foreign object.
void* nativeSelf(zcos::COSInterface const& self, std::string const& hostClassName);

// The object of X the property is asked of; empty when foreign, empty or destroyed.
template <class X>
X selfOf(zcos::COSInterface const& self) {
    void* const native = nativeSelf(self, X::metaClass()->getHostClassName());
    if (native == nullptr)
        return X();
    auto* const impl = dynamic_cast<typename X::Impl*>(static_cast<qm::zero::ModelElement::Impl*>(native));
    return impl != nullptr ? X(impl) : X();
}

// The enumeration value as a 1x1 object of the class; a class the host does not know raises.
zxArray_tag* enumToHost(int32_t value, char const* hostClassName);
// The integer of an object of the class; 0 for an empty value; anything else raises
// "CannotCastIncompatibleTypes" with the class's name.
int32_t enumFromHost(zxArray_tag const* value, char const* hostClassName);
// The collection's one host object, under the class of its kind; the owner gets one reference
// when the host object is new.
zxArray_tag* collectionToHost(qm::zero::ReferenceCollection const* collection);
zxArray_tag* collectionToHost(qm::zero::AbstractPrimitiveCollection const* collection);

template <class T>
char const* typeStringOf() {
    if constexpr (std::is_same_v<T, bool>)
        return "logical scalar";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "int64 scalar";
    else if constexpr (std::is_same_v<T, uint8_t>)
        return "uint8 scalar";
    else if constexpr (std::is_same_v<T, std::u16string>)
        return "ZcosFactoryString scalar";
    else if constexpr (HostEnum<T>)
        return EnumHostClass<T>::name;
    else if constexpr (std::is_same_v<T, qm::zero::ReferenceCollection const*>)
        return "qm.zero.Set";
    else if constexpr (std::is_same_v<T, qm::zero::AbstractPrimitiveCollection const*>)
        return "qm.zero.PrimitiveSet";
    else {
        static_assert(ElementHandleType<T>, "no host type for this value type");
        static std::string const name = T::metaClass()->getHostClassName();
        return name.c_str();
    }
}

template <class T>
zxArray_tag* toHost(T const& value) {
    if constexpr (RawScalar<T>)
        return zcos::factory::rawScalar(value);
    else if constexpr (std::is_same_v<T, std::u16string>)
        return zxCreateString_UTF16(value.c_str());
    else if constexpr (HostEnum<T>)
        return enumToHost(static_cast<int32_t>(value), EnumHostClass<T>::name);
    else if constexpr (std::is_pointer_v<T>)
        return collectionToHost(value);
    else
        return announceResult(value);
}

template <class T>
T fromHost(zxArray_tag* value) {
    if constexpr (RawScalar<T>)
        return zcos::factory::fromRawScalar<T>(value);
    else if constexpr (std::is_same_v<T, std::u16string>)
        return value == nullptr ? std::u16string() : zcos::factory::extractString(value);
    else if constexpr (HostEnum<T>)
        return static_cast<T>(enumFromHost(value, EnumHostClass<T>::name));
    else
        return unwrapHandle<T>(value);
}

// The adapter's value type for a model value type: collections cross as their framework base.
template <class R>
using AdapterType = std::conditional_t<
    std::is_base_of_v<qm::zero::ReferenceCollection, R>, qm::zero::ReferenceCollection const*,
    std::conditional_t<std::is_base_of_v<qm::zero::AbstractPrimitiveCollection, R>,
                       qm::zero::AbstractPrimitiveCollection const*,
                       std::conditional_t<std::is_same_v<R, long long> || std::is_same_v<R, long>, int64_t, R>>>;

template <class R>
AdapterType<std::decay_t<R>> adapt(R&& value) {
    if constexpr (std::is_pointer_v<AdapterType<std::decay_t<R>>>)
        return &value;
    else
        return value;
}

template <auto Setter>
struct SetterTraits;
template <class C, class P, void (C::*M)(P)>
struct SetterTraits<M> {
    using Parameter = std::decay_t<P>;
};
template <class C, class P, void (C::*M)(P) noexcept>
struct SetterTraits<M> {
    using Parameter = std::decay_t<P>;
};

// A getter member function, or a stored field read directly.
template <auto Getter, class Impl>
decltype(auto) readRaw(Impl const* impl) {
    if constexpr (std::is_member_function_pointer_v<decltype(Getter)>)
        return (impl->*Getter)();
    else
        return (impl->*Getter);
}

template <class X, auto Getter>
using GetterType = AdapterType<std::decay_t<decltype(readRaw<Getter>(std::declval<typename X::Impl const*>()))>>;
template <auto Setter>
using SetterType = AdapterType<typename SetterTraits<Setter>::Parameter>;

// The accessor functions over the members of X's implementation.
template <class X, auto Getter>
GetterType<X, Getter> readMember(X const& object) {
    return adapt(readRaw<Getter>(object.getImpl()));
}

template <class X, auto Setter>
void writeMember(X const& object, SetterType<Setter> value) {
    (object.getImpl()->*Setter)(value);
}

// A derived link to a specification element: the whole change (the contained proxy replaced,
// what follows from it) in one transaction, dropped uncommitted when the setter raises.
template <class X, auto Setter>
void writeLink(X const& object, SetterType<Setter> value) {
    qm::zero::Transaction transaction = object->getModel()->beginTransaction(true);
    (object.getImpl()->*Setter)(value);
    transaction.commit();
}

zcos::COSPropInfo* makePropertyImpl(char const* name, uint32_t attributes,
                                    std::unique_ptr<zcos::factory::impl::Getter> getter,
                                    std::unique_ptr<zcos::factory::impl::Setter> setter);

} // namespace detail

// --- row factories (PropertyRow::create) ---

// A property over plain accessor functions (Set: a `void (*)(X const&, T)`); without a set
// function it is read-only.
template <class T, class X, T (*Get)(X const&), auto Set = nullptr>
zcos::COSPropInfo* makeAdaptedProperty(char const* name, uint32_t attributes) {
    using namespace zcos::factory::impl;
    std::unique_ptr<Getter> getter(allocate<AdaptedClassGetter<T, X>>(Get));
    std::unique_ptr<Setter> setter;
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
        setter.reset(allocate<AdaptedClassSetter<T, X>>(Set));
    return detail::makePropertyImpl(name, attributes, std::move(getter), std::move(setter));
}

// A property over the members of X's implementation: the getter (or a stored field), and the
// typed setter (which opens its own transaction) unless the property is read-only.
template <class X, auto Getter, auto Setter = nullptr>
zcos::COSPropInfo* makeProperty(char const* name, uint32_t attributes) {
    using T = detail::GetterType<X, Getter>;
    if constexpr (std::is_null_pointer_v<decltype(Setter)>) {
        return makeAdaptedProperty<T, X, &detail::readMember<X, Getter>>(name, attributes);
    } else {
        static_assert(std::is_same_v<T, detail::SetterType<Setter>>, "getter and setter differ in type");
        return makeAdaptedProperty<T, X, &detail::readMember<X, Getter>, &detail::writeMember<X, Setter>>(name, attributes);
    }
}

// A derived link to a specification element, set inside one transaction of the binding.
template <class X, auto Getter, auto Setter>
zcos::COSPropInfo* makeLinkProperty(char const* name, uint32_t attributes) {
    using T = detail::GetterType<X, Getter>;
    static_assert(std::is_same_v<T, detail::SetterType<Setter>>, "getter and setter differ in type");
    return makeAdaptedProperty<T, X, &detail::readMember<X, Getter>, &detail::writeLink<X, Setter>>(name, attributes);
}

// A feature typed with the host array type, through the framework's value marshalers; Place is the
// feature's place in the analysis metapackage.
template <int Place>
zcos::COSPropInfo* makePrimitiveProperty(char const* name, uint32_t attributes) {
    return allocate<qm::zero::zi::PrimitiveProperty>(name, "", attributes, internal::analysisProperty(Place));
}

} // namespace corvane::analysis::zi

// The class factory's adapters, defined for every value kind above.
namespace zcos::factory::impl {

template <class T, class X>
zxArray_tag* AdaptedClassGetter<T, X>::get(COSInterface const& self) {
    X const object = corvane::analysis::zi::detail::selfOf<X>(self);
    validateSelfPointer(object ? object.getImpl() : nullptr, this);
    return corvane::analysis::zi::detail::toHost<T>(accessor_(object));
}

template <class T, class X>
char const* AdaptedClassGetter<T, X>::getTypeString() const {
    return corvane::analysis::zi::detail::typeStringOf<T>();
}

template <class T, class X>
void AdaptedClassSetter<T, X>::set(COSInterface const& self, zxArray_tag* value) {
    X const object = corvane::analysis::zi::detail::selfOf<X>(self);
    validateSelfPointer(object ? object.getImpl() : nullptr, this);
    accessor_(object, corvane::analysis::zi::detail::fromHost<T>(value));
}

template <class T, class X>
char const* AdaptedClassSetter<T, X>::getTypeString() const {
    return corvane::analysis::zi::detail::typeStringOf<T>();
}

} // namespace zcos::factory::impl
