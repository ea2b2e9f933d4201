#pragma once

// How a value is checked and read as each value type. Each rule tests the kind first and looks at
// the type only when the kind passes.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <boost/optional.hpp>

#include <qm/zero/AbstractPrimitiveCollection.hpp>
#include <qm/zero/internal/PayloadFunctions.hpp>

namespace qm::zero::internal {

using enum ValueMeta::Kind;

template <class T>
struct ValueTraits;

template <class T, StandardType Which>
struct StandardValueTraits {
    static bool accepts(Value const& v) {
        return v.getKind() == SINGLE && isStandardType(Which, v.getType());
    }
    static T read(Value const& v) {
        void* p = v.getPayload();
        return p ? *static_cast<T const*>(p) : T{};
    }
};

template <>
struct ValueTraits<std::u16string> : StandardValueTraits<std::u16string, StandardType::STRING> {};
template <>
struct ValueTraits<bool> : StandardValueTraits<bool, StandardType::BOOLEAN> {};
template <>
struct ValueTraits<zxArray_tag*> : StandardValueTraits<zxArray_tag*, StandardType::ZXARRAY> {};

// Integer reads also accept a value of any enumeration, whose cell holds the sign-extended
// enumerator.
template <class T, StandardType Which>
struct IntegerValueTraits {
    static bool accepts(Value const& v) {
        if (v.getKind() != SINGLE)
            return false;
        meta::Type const& type = v.getType();
        return isStandardType(Which, type) || isAnyEnumType(type);
    }
};

template <>
struct ValueTraits<long> : IntegerValueTraits<long, StandardType::INTEGER64> {
    static long read(Value const& v) {
        void* p = v.getPayload();
        return p ? *static_cast<long const*>(p) : 0;
    }
};

template <>
struct ValueTraits<unsigned long> : IntegerValueTraits<unsigned long, StandardType::UINTEGER64> {
    static unsigned long read(Value const& v) {
        void* p = v.getPayload();
        return p ? *static_cast<unsigned long const*>(p) : 0;
    }
};

template <>
struct ValueTraits<unsigned char> : IntegerValueTraits<unsigned char, StandardType::UINTEGER8> {
    static unsigned char read(Value const& v) {
        void* p = v.getPayload();
        if (!p)
            return 0;
        // An enumeration value keeps a 64-bit cell; a byte value keeps one byte.
        if (isAnyEnumType(v.getType()))
            return static_cast<unsigned char>(*static_cast<unsigned long const*>(p));
        return *static_cast<unsigned char const*>(p);
    }
};

// An enumeration read accepts only its own type.
template <RegisteredEnumeration E>
bool isOwnEnumeration(Value const& v) {
    return isRegisteredType(EnumerationName<E>::value, v.getType());
}

template <RegisteredEnumeration E>
E readEnumerator(Value const& v) {
    void* p = v.getPayload();
    return p ? enumeratorFromCell<E>(*static_cast<unsigned long const*>(p)) : E{};
}

template <RegisteredEnumeration E>
struct ValueTraits<E> {
    static bool accepts(Value const& v) { return v.getKind() == SINGLE && isOwnEnumeration<E>(v); }
    static E read(Value const& v) { return readEnumerator<E>(v); }
};

template <RegisteredEnumeration E>
struct ValueTraits<boost::optional<E>> {
    static bool accepts(Value const& v) {
        auto const kind = v.getKind();
        return (kind == NO_VALUE || kind == SINGLE) && isOwnEnumeration<E>(v);
    }
    static boost::optional<E> read(Value const& v) {
        if (v.getKind() == NO_VALUE)
            return boost::none;
        return readEnumerator<E>(v);
    }
};

// Standalone (unmanaged) collections of enumerators.
template <RegisteredEnumeration E>
struct ValueTraits<std::vector<E>> {
    static bool accepts(Value const& v) {
        return v.getKind() == SEQUENCE && !v.isManaged() && isOwnEnumeration<E>(v);
    }
    static std::vector<E> read(Value const& v) {
        void* p = v.getPayload();
        return p ? *static_cast<std::vector<E> const*>(p) : std::vector<E>{};
    }
};

template <RegisteredEnumeration E>
struct ValueTraits<std::set<E>> {
    static bool accepts(Value const& v) {
        return v.getKind() == SET && !v.isManaged() && !isElementClassByMetaclass(v.getType()) &&
               isOwnEnumeration<E>(v);
    }
    static std::set<E> read(Value const& v) {
        void* p = v.getPayload();
        return p ? *static_cast<std::set<E> const*>(p) : std::set<E>{};
    }
};

// The listener pointer's type is a primitive type registered with the run-time type name of the
// pointer type.
template <class L>
bool isPointerType(Value const& v) {
    return isPrimitiveTypeForTypeId(v.getType(), typeid(std::shared_ptr<L>).name());
}

template <class L>
struct ValueTraits<std::shared_ptr<L>> {
    static bool accepts(Value const& v) { return v.getKind() == SINGLE && isPointerType<L>(v); }
    static std::shared_ptr<L> read(Value const& v) {
        void* p = v.getPayload();
        return p ? *static_cast<std::shared_ptr<L> const*>(p) : std::shared_ptr<L>{};
    }
};

// The pointer's other forms, as its serializer builds and reads them: optional (no value or one),
// and standalone lists and sets that no live collection manages.
template <class L>
struct ValueTraits<boost::optional<std::shared_ptr<L>>> {
    static bool accepts(Value const& v) {
        auto const kind = v.getKind();
        return (kind == NO_VALUE || kind == SINGLE) && isPointerType<L>(v);
    }
    static boost::optional<std::shared_ptr<L>> read(Value const& v) {
        if (v.getKind() == NO_VALUE)
            return boost::none;
        return ValueTraits<std::shared_ptr<L>>::read(v);
    }
};

template <class L>
struct ValueTraits<std::vector<std::shared_ptr<L>>> {
    static bool accepts(Value const& v) { return v.getKind() == SEQUENCE && !v.isManaged() && isPointerType<L>(v); }
    static std::vector<std::shared_ptr<L>> read(Value const& v) {
        void* p = v.getPayload();
        return p ? *static_cast<std::vector<std::shared_ptr<L>> const*>(p) : std::vector<std::shared_ptr<L>>{};
    }
};

template <class L>
struct ValueTraits<std::set<std::shared_ptr<L>>> {
    static bool accepts(Value const& v) { return v.getKind() == SET && !v.isManaged() && isPointerType<L>(v); }
    static std::set<std::shared_ptr<L>> read(Value const& v) {
        void* p = v.getPayload();
        return p ? *static_cast<std::set<std::shared_ptr<L>> const*>(p) : std::set<std::shared_ptr<L>>{};
    }
};

// The live collection of a plain-valued feature; the managed byte is tested before the kind.
template <>
struct ValueTraits<AbstractPrimitiveCollection&> {
    static bool accepts(Value const& v) {
        return v.isManaged() && v.getKind() >= SEQUENCE && !isElementClassByMetaclass(v.getType());
    }
    static AbstractPrimitiveCollection& read(Value const& v) {
        auto* collection = dynamic_cast<AbstractPrimitiveCollection*>(v.getCollection());
        if (!collection)
            raiseIncompatibleValue(v.getType());
        return *collection;
    }
};

// Element values: no value or one value of the class or of any subclass.
template <ElementHandle X>
struct ValueTraits<X> {
    static bool accepts(Value const& v) {
        auto const kind = v.getKind();
        return (kind == NO_VALUE || kind == SINGLE) && isElementClassConformingTo(v.getType(), X::metaClass());
    }
    // Every typed handle has the layout of ModelElement, so the stored handle is read as one
    // whatever class it was stored as; the check made sure its element conforms to X.
    static X read(Value const& v) {
        void* p = v.getPayload();
        if (!p)
            return X();
        ModelElement::Impl* impl = storedElement(p);
        if constexpr (std::is_same_v<X, ModelElement>)
            return ModelElement(impl);
        else
            return X(static_cast<typename X::Impl*>(impl));
    }
};

} // namespace qm::zero::internal
