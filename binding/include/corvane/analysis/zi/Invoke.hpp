#pragma once

// The path of a host call into the model: host arrays become element handles, the model operation
// runs on the object's implementation, and an element result goes back as the one host object of
// its native object. Native objects of elements are their ModelElement::Impl pointers, those of
// models their Model::Impl pointers.

#include <qm/zero/QM0.hpp>
#include <zcos/Interned.hpp>
#include <zcos/factory/Impl.hpp>

#include <plinthos/core/except/bad_alloc.hpp>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

struct zxArray_tag;

namespace corvane::analysis::zi {

// The interned host name of the text; null or "" gives the null name.
zcos::COSInterned internName(char const* name);
inline zcos::COSInterned internName(std::string const& name) { return internName(name.c_str()); }

// A heap object for the host; a failed allocation raises the library's bad_alloc.
template <class T, class... Args>
T* allocate(Args&&... args) {
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object == nullptr)
        throw plinthos::core::except::bad_alloc();
    return object;
}

// The host error "InvalidHandle" of "Zemlo:class"; never returns.
[[noreturn]] void raiseInvalidHandle();

// A host class the binding needs is not known to the host: a host error, never a null class.
[[noreturn]] void raiseClassNotLoaded(std::string const& className);

namespace detail {

// The native object element 0 of the array holds for the host class; null for an empty array,
// a foreign object or an object of another class.
void* nativeObjectOf(zxArray_tag const* array, std::string const& hostClassName);

// The host object of the element (null: an empty object of the declared class), announced under
// its own metaclass's host class; a new host object takes one reference on the element.
zxArray_tag* announceElement(qm::zero::ModelElement::Impl* element, qm::zero::meta::Class const& declared);

} // namespace detail

// The handle of class T that the host array stands for, holding one reference; empty when the
// array is empty, null, a foreign object or an object of another class.
template <class T>
T unwrapHandle(zxArray_tag const* array) {
    void* native = detail::nativeObjectOf(array, T::metaClass()->getHostClassName());
    if (native == nullptr)
        return T();
    if constexpr (std::is_same_v<T, qm::zero::Model>) {
        return T(static_cast<qm::zero::Model::Impl*>(native));
    } else {
        // The host answers for the class and its subclasses; the cast keeps a host class that
        // was declared under the wrong native class from becoming a wrong pointer.
        return T(dynamic_cast<typename T::Impl*>(static_cast<qm::zero::ModelElement::Impl*>(native)));
    }
}

// The host object standing for the element result: announced under its own class, or an empty
// object of T's class when the result is empty.
template <class T>
zxArray_tag* announceResult(T const& result) {
    T const copy(result);
    qm::zero::ModelElement::Impl* element = nullptr;
    if (copy) {
        if constexpr (std::is_base_of_v<qm::zero::meta::MetaHandleBase, T>)
            element = copy.getElementImpl();
        else
            element = copy.getImpl();
    }
    return detail::announceElement(element, T::metaClass());
}

// The base of the method objects a row's factory makes: the row gives the name and the attribute
// word, the frame the signature, the subclass its invoke.
class RowMethod : public zcos::factory::ZcosMethod {
public:
    RowMethod(char const* name, uint32_t attributes) : ZcosMethod(name, attributes, "") {}

protected:
    // The i-th input of a call; null past the inputs given.
    static zxArray_tag* inputAt(int32_t nin, zxArray_tag** ins, std::size_t i) {
        return ins != nullptr && nin > 0 && i < static_cast<std::size_t>(nin) ? ins[i] : nullptr;
    }
};

// The host dropped its object of the native element: forget it and drop its reference.
void releaseNativeObject(void* native);

// The invoker of "StaticMetaClass": the target is the class's static metaClass; the metaclass goes
// back as a host object of "qm.zero.meta.Class".
void invokeStaticMetaClass(zcos::factory::impl::TargetFunction target, bool instance, int32_t& nout, zxArray_tag** outs,
                           int32_t nin, zxArray_tag** ins);

} // namespace corvane::analysis::zi
