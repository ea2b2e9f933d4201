#pragma once

// The few framework calls every element collection makes on handles, element implementations and
// meta objects, gathered in one place so that the collection templates read as their algorithms.

#include "qm/zero/ReferenceCollection.hpp"
#include "qm/zero/reportException.hpp"
#include "qm0/messages/CannotAddIncompatibleTypes.hpp"

#include <boost/uuid/uuid.hpp>

namespace qm::zero::internal {

using ElementImplPtr = ModelElement::Impl*;

// The implementation a handle holds, or null.
inline ElementImplPtr implOf(ModelElement const& element) noexcept { return element.getImpl(); }

template <class T>
ElementImplPtr implOf(T const& handle) noexcept {
    return handle.getImpl();
}

// A new counted handle of class T to an implementation; the class is not checked.
template <class T>
T handleTo(ElementImplPtr impl) {
    return T(static_cast<typename T::Impl*>(impl));
}

inline ModelElement elementHandle(ElementImplPtr impl) { return ModelElement(impl); }

template <class T>
ModelElement elementHandle(T const& handle) {
    return ModelElement(handle.getImpl());
}

inline bool isProxy(ElementImplPtr impl) { return impl != nullptr && impl->isProxy(); }

template <class T>
bool isProxy(T const& handle) {
    return isProxy(implOf(handle));
}

inline boost::uuids::uuid const& uuidOf(ElementImplPtr impl) { return impl->getUUID(); }

// A counted handle to a property that the collection only points at; empty for null.
inline meta::Property propertyHandle(meta::Property::Impl* property) { return meta::Property(property); }

// Whether the element's class is T's class or derives from it.
template <class T>
bool conformsTo(ElementImplPtr impl) {
    return impl->getMetaClass().getImpl()->conformsTo(meta::Type(T::metaClass()));
}

// "CannotAddIncompatibleTypes": the offered element's class, then the collection's element class.
template <class T>
[[noreturn]] void refuseIncompatibleClass(ElementImplPtr impl) {
    reportException(qm0::messages::CannotAddIncompatibleTypes(
        impl->getMetaClass().getImpl()->getQualifiedName(), meta::Type(T::metaClass()).getImpl()->getQualifiedName()));
}

} // namespace qm::zero::internal
