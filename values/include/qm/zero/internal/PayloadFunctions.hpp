#pragma once

// The payload functions of every value type: how a value's untyped payload is copied, freed,
// compared and hashed. A value always carries the set of the type its payload really has.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/container_hash/hash.hpp>

#include <qm/zero/Hashers.hpp>
#include <qm/zero/internal/ValueSupport.hpp>

struct zxArray_tag;

namespace corvane::analysis {
class SpecificationListener;
}

namespace qm::zero::internal {

template <class T>
struct PayloadFunctions;

// Common shape: a heap copy of T; a missing payload stays missing and equals only another
// missing payload.
template <class T>
struct HeapPayload {
    static void destroy(void* payload) { delete static_cast<T*>(payload); }

    static void* clone(void* payload) {
        return payload ? new T(*static_cast<T const*>(payload)) : nullptr;
    }

    static bool compare(void* a, void* b) {
        if (!a || !b)
            return a == b;
        return *static_cast<T const*>(a) == *static_cast<T const*>(b);
    }

    static T const& datum(void* payload) { return *static_cast<T const*>(payload); }
};

// Hashing a missing payload is outside every caller's contract; it answers 0 rather than reading
// through a null pointer.
template <>
struct PayloadFunctions<bool> : HeapPayload<bool> {
    static unsigned long hash(void* p) { return p ? (datum(p) ? 1ul : 0ul) : 0ul; }
};

template <>
struct PayloadFunctions<unsigned char> : HeapPayload<unsigned char> {
    static unsigned long hash(void* p) { return p ? datum(p) : 0ul; }
};

template <>
struct PayloadFunctions<long> : HeapPayload<long> {
    static unsigned long hash(void* p) { return p ? static_cast<unsigned long>(datum(p)) : 0ul; }
};

// Also the set of every enumerator, held sign-extended in the cell.
template <>
struct PayloadFunctions<unsigned long> : HeapPayload<unsigned long> {
    static unsigned long hash(void* p) { return p ? datum(p) : 0ul; }
};

// The cell holds the host array handle only: the array is never copied or freed, and two
// handles are equal only when they are the same handle.
template <>
struct PayloadFunctions<zxArray_tag*> : HeapPayload<zxArray_tag*> {
    static unsigned long hash(void* p) {
        return p ? static_cast<unsigned long>(services::hashers::QM0Hasher<zxArray_tag*, void>()(datum(p)))
                 : 0ul;
    }
};

template <>
struct PayloadFunctions<std::u16string> : HeapPayload<std::u16string> {
    static unsigned long hash(void* p) {
        return p ? static_cast<unsigned long>(std::hash<std::u16string>()(datum(p))) : 0ul;
    }
};

// A listener pointer shares the listener; equality and hash go by the listener object.
template <class L>
struct PayloadFunctions<std::shared_ptr<L>> : HeapPayload<std::shared_ptr<L>> {
    static unsigned long hash(void* p) {
        return p ? static_cast<unsigned long>(
                       reinterpret_cast<std::uintptr_t>(static_cast<std::shared_ptr<L> const*>(p)->get()))
                 : 0ul;
    }
};

// Element handles count one reference on the element; copies and deletion go through the
// handle's own counting. Equal means the same implementation object; the hash is that of the
// element's UUID, so equal elements hash alike. Every typed handle has the layout of
// ModelElement, so payloads are compared and hashed through it whatever class stored them.
inline ModelElement::Impl* storedElement(void* payload) {
    return static_cast<ModelElement const*>(payload)->getImpl();
}

template <ElementHandle X>
struct PayloadFunctions<X> : HeapPayload<X> {
    static_assert(sizeof(X) == sizeof(ModelElement), "an element handle holds exactly one counted pointer");

    static bool compare(void* a, void* b) {
        if (!a || !b)
            return a == b;
        return storedElement(a) == storedElement(b);
    }

    static unsigned long hash(void* p) {
        if (!p)
            return 0ul;
        // The payload's handle holds a reference, so the implementation (alive or not) stays
        // readable while its UUID is hashed.
        ModelElement::Impl const* impl = storedElement(p);
        if (!impl)
            return 0ul;
        return static_cast<unsigned long>(services::hashers::QM0Hasher<boost::uuids::uuid, void>()(impl->getUUID()));
    }
};

// Standalone containers of enumerators or of listener pointers.
template <class E>
unsigned long hashElement(E e)
    requires RegisteredEnumeration<E>
{
    return static_cast<unsigned long>(static_cast<long>(static_cast<std::int32_t>(e)));
}

template <class L>
unsigned long hashElement(std::shared_ptr<L> const& p) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p.get()));
}

template <class C>
struct ContainerPayload : HeapPayload<C> {
    static unsigned long hash(void* p) {
        std::size_t seed = 0;
        if (p) {
            for (auto const& element : *static_cast<C const*>(p))
                boost::hash_combine(seed, hashElement(element));
        }
        return static_cast<unsigned long>(seed);
    }
};

template <RegisteredEnumeration E>
struct PayloadFunctions<std::vector<E>> : ContainerPayload<std::vector<E>> {};
template <RegisteredEnumeration E>
struct PayloadFunctions<std::set<E>> : ContainerPayload<std::set<E>> {};
template <class L>
struct PayloadFunctions<std::vector<std::shared_ptr<L>>> : ContainerPayload<std::vector<std::shared_ptr<L>>> {};
template <class L>
struct PayloadFunctions<std::set<std::shared_ptr<L>>> : ContainerPayload<std::set<std::shared_ptr<L>>> {};

} // namespace qm::zero::internal
