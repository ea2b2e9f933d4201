#pragma once

// The bodies of qm::zero::Value's member templates: typed checks and reads, the two ways single
// values are built, and the payload functions of every value type. Include this header wherever
// one of those members is used, so that every translation unit sees the same definitions.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <qm/zero/internal/PayloadFunctions.hpp>
#include <qm/zero/internal/ValueTraits.hpp>

namespace qm::zero {

template <class T>
void Value::checkCompatible() const {
    if (!internal::ValueTraits<T>::accepts(*this))
        internal::raiseIncompatibleValue(getType());
}

template <class T>
T Value::getValue() const {
    checkCompatible<T>();
    return internal::ValueTraits<T>::read(*this);
}

template <class T>
void Value::genericDeleter(void* payload) {
    internal::PayloadFunctions<T>::destroy(payload);
}

template <class T>
void* Value::genericCloner(void* payload) {
    return internal::PayloadFunctions<T>::clone(payload);
}

template <class T>
bool Value::genericComparator(void* a, void* b) {
    return internal::PayloadFunctions<T>::compare(a, b);
}

template <class T>
unsigned long Value::genericHasher(void* payload) {
    return internal::PayloadFunctions<T>::hash(payload);
}

namespace internal {

// The payload type a datum of T is stored as: enumerators become 64-bit cells.
template <class T>
struct StoredAs {
    using type = T;
    static T const& cell(T const& datum) { return datum; }
};

template <RegisteredEnumeration E>
struct StoredAs<E> {
    using type = unsigned long;
    static unsigned long cell(E datum) { return enumeratorCell(datum); }
};

// A managed single value owning `payload`, with the function set of S.
template <class S>
Value makeSingleValue(meta::Type const& type, std::unique_ptr<S> payload) {
    return Value(ValueMeta(type, ValueMeta::SINGLE), payload.release(), &Value::genericDeleter<S>,
                 &Value::genericCloner<S>, &Value::genericComparator<S>, nullptr, &Value::genericHasher<S>);
}

} // namespace internal

template <class T>
Value Value::createPrimitiveValue(meta::Type const& type, T const& datum) {
    using Stored = internal::StoredAs<T>;
    Value value = [&] {
        if constexpr (std::is_same_v<T, unsigned char>) {
            // The byte check also takes an enumeration type, and every read of an enumeration
            // value takes a 64-bit cell: a byte typed so is stored as one.
            if (internal::isAnyEnumType(type))
                return internal::makeSingleValue(type, std::make_unique<unsigned long>(datum));
        }
        return internal::makeSingleValue(type, std::make_unique<typename Stored::type>(Stored::cell(datum)));
    }();
    // A failing check destroys the new value, and with it the payload, before the error leaves.
    value.checkCompatible<T>();
    return value;
}

template <class X>
Value Value::createElementValue(meta::Property const& property, X const& element) {
    static_assert(internal::ElementHandle<X>, "createElementValue takes element handle classes only");
    // The element's own class when it is alive, so a subclass stays visible; else the feature's type.
    meta::Type const type = element ? meta::Type(element.getImpl()->getMetaClass())
                                    : (property ? property->getType() : meta::Type());
    Value value = internal::makeSingleValue(type, std::make_unique<X>(element));
    value.checkCompatible<X>();
    return value;
}

template <class Container>
std::vector<Value> Value::typeMapperBasedExtractor(Value const& collection) {
    using Element = typename Container::value_type;
    Container const copy = internal::ValueTraits<Container>::read(collection);
    std::vector<Value> values;
    values.reserve(copy.size());
    meta::Type const& type = collection.getType();
    for (Element const& element : copy)
        values.push_back(createPrimitiveValue<Element>(type, element));
    return values;
}

} // namespace qm::zero
