#pragma once
// Function tables and readers of the test metamodel's values (its own: the framework stand-in
// and its test model never use the system's value templates).
#include "qmtest/Colour.hpp"
#include "qmtest/Fwd.hpp"

#include <string>

namespace qmtest::values {

template <class T> void destroy(void* p) { delete static_cast<T*>(p); }
template <class T> void* clone(void* p) { return p ? new T(*static_cast<T*>(p)) : nullptr; }
template <class T> bool equal(void* a, void* b)
{
    return a && b ? *static_cast<T*>(a) == *static_cast<T*>(b) : a == b;
}
template <class T> unsigned long hash(void* p) { return static_cast<unsigned long>(std::hash<T>()(*static_cast<T*>(p))); }

template <class T> Value single(meta::Type const& type, T const& v)
{
    return Value(qm::zero::ValueMeta(type), new T(v), &destroy<T>, &clone<T>, &equal<T>, nullptr, &hash<T>);
}

inline Value text(meta::Type const& type, std::u16string const& v) { return single<std::u16string>(type, v); }
inline Value integer(meta::Type const& type, long v) { return single<long>(type, v); }
inline Value boolean(meta::Type const& type, bool v) { return single<bool>(type, v); }
// Enumerators travel as 64-bit cells holding the sign-extended value.
inline Value colour(meta::Type const& type, Colour v)
{
    return single<unsigned long>(type, static_cast<unsigned long>(static_cast<long>(static_cast<int32_t>(v))));
}

// Element values hold a heap copy of a handle (one pointer wide); the type is the element's own
// class, or the property's type when the handle is empty or dead.
Value element(meta::Property const& property, ModelElement const& e);

// Readers; a value of another type raises StandinError.
std::u16string readText(Value const& v, meta::Type const& expected);
long readInteger(Value const& v, meta::Type const& expected);
bool readBoolean(Value const& v, meta::Type const& expected);
Colour readColour(Value const& v, meta::Type const& expected);
ModelElement readElement(Value const& v, meta::Class const& expected);

} // namespace qmtest::values
