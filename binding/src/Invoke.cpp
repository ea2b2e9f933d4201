/*
 * Holds the groundwork for calls between the host and native elements: names, errors, handle
 * lookup and lifetime. announceElement gives an element its host object and takes one reference
 * for it; releaseNativeObject later drops that reference. Both go through BindingRegistry, whose
 * answers keep the two in balance.
 */
#include "corvane/analysis/zi/Invoke.hpp"

#include <component_Zemlo/zxErrMsgId.hpp>
#include <om/om.hpp>
#include <zcos/factory/BindingRegistry.hpp>
#include <zemlo/HostCallError.hpp>
#include <zx/zx.hpp>

namespace corvane::analysis::zi {

// Null and empty names both give a default COSInterned.
zcos::COSInterned internName(char const* name) {
    if (name == nullptr || *name == '\0')
        return zcos::COSInterned();
    return zcos::internal::makeInterned(name);
}

void raiseInvalidHandle() { zxErrMsgId(component_Zemlo::catalog_class::key_InvalidHandle()); }

void raiseClassNotLoaded(std::string const& className) {
    throw zemlo::HostCallError("Zemlo:UndefinedClass", "the host class " + className + " is not loaded");
}

namespace detail {

// Looks at element 0 alone, so a 1x3 array of handles resolves to its first. Null and empty arrays
// give a null pointer.
void* nativeObjectOf(zxArray_tag const* array, std::string const& hostClassName) {
    if (array == nullptr || zxIsEmpty(array))
        return nullptr;
    zcos::COSInterfacePtr const object = omGetArrayElement(array, 0);
    return object ? object->getNativeObject(internName(hostClassName)) : nullptr;
}

zxArray_tag* announceElement(qm::zero::ModelElement::Impl* element, qm::zero::meta::Class const& declared) {
    // Held for the call, so that the element stays alive while it is announced.
    qm::zero::ModelElement const hold(element);
    std::string const className =
        element != nullptr ? element->getMetaClass()->getHostClassName() : declared->getHostClassName();
    // Announcing the same element twice adds one reference if the registry reports it new the
    // first time only.
    bool isNew = false;
    zxArray_tag* object = zcos::factory::basic::BindingRegistry::announce(element, internName(className), isNew);
    if (isNew && element != nullptr)
        element->addRef(); // the host object's reference, dropped by releaseNativeObject
    return object;
}

} // namespace detail

// The registry entry goes first, since removeRef may end the element's life. When remove returns
// false no reference is dropped.
void releaseNativeObject(void* native) {
    if (zcos::factory::basic::BindingRegistry::remove(native) && native != nullptr)
        static_cast<qm::zero::ModelElement::Impl*>(native)->removeRef();
}

void invokeStaticMetaClass(zcos::factory::impl::TargetFunction target, bool, int32_t& nout, zxArray_tag** outs, int32_t,
                           zxArray_tag**) {
    auto const metaClass = reinterpret_cast<qm::zero::meta::Class const& (*)()>(target);
    // The target is checked before it is called as a function.
    zcos::factory::impl::validateSelfPointer(reinterpret_cast<void const*>(target), &invokeStaticMetaClass);
    qm::zero::meta::Class const cls = metaClass();
    if (nout == 0)
        nout = 1;
    if (outs != nullptr)
        outs[0] = announceResult(cls);
}

} // namespace corvane::analysis::zi
