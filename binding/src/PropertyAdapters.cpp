/*
 * Carries property values between native code and the host. An enumeration value travels as a 1x1
 * int32 array wrapped in an object of its host class and is checked on the way back. A collection
 * is bound rather than copied element by element: classOfKind picks the host class and
 * announceCollection announces the native object under it. makePropertyImpl joins a getter and a
 * setter into one property.
 */
#include "corvane/analysis/zi/PropertyAdapters.hpp"

#include <om/om.hpp>
#include <qm/zero/reportException.hpp>
#include <qm0/messages/CannotCastIncompatibleTypes.hpp>
#include <zcos/COSClass.hpp>
#include <zcos/factory/BindingRegistry.hpp>
#include <zx/zx.hpp>

#include <string>

namespace corvane::analysis::zi::detail {

namespace {

// A host array owned for the length of a conversion.
struct DestroyArray {
    void operator()(zxArray_tag* array) const { zxDestroyArray(array); }
};
using OwnedArray = std::unique_ptr<zxArray_tag, DestroyArray>;

// The owner gains a reference only when announce reports a new binding, so reading an already
// bound collection adds none. A null collection is announced too, but then no owner is touched.
zxArray_tag* announceCollection(qm::zero::AbstractOwnedCollection const* collection, char const* className) {
    auto* const native = const_cast<qm::zero::AbstractOwnedCollection*>(collection);
    bool isNew = false;
    zxArray_tag* const object = zcos::factory::basic::BindingRegistry::announce(native, internName(className), isNew);
    // The host object keeps the owner, and with it the collection, alive.
    if (isNew && native != nullptr && native->getOwner() != nullptr)
        native->getOwner()->addRef();
    return object;
}

// A null collection, one without a generic interface and one that matches none of the tests all
// come out as qm.zero.Set.
char const* classOfKind(qm::zero::ReferenceCollection const* collection) {
    qm::zero::GenericCollectionInterface const* const view =
        collection != nullptr ? collection->getGenericInterface() : nullptr;
    if (view == nullptr)
        return "qm.zero.Set";
    if (view->isSequenceInterface())
        return "qm.zero.Sequence";
    if (view->isMapInterface())
        return "qm.zero.Map";
    if (view->isMultimapInterface())
        return "qm.zero.Multimap";
    return "qm.zero.Set";
}

// Null counts as kind 0 and so falls to the default, the primitive set.
char const* classOfKind(qm::zero::AbstractPrimitiveCollection const* collection) {
    switch (collection != nullptr ? collection->getKind() : 0) {
    case 1: return "qm.zero.PrimitiveSequence";
    case 2: return "qm.zero.PrimitiveAssociativeCollection";
    default: return "qm.zero.PrimitiveSet";
    }
}

} // namespace

void* nativeSelf(zcos::COSInterface const& self, std::string const& hostClassName) {
    return self.getNativeObject(internName(hostClassName));
}

// A value of 2 becomes a 1x1 int32 array holding 2, from which the object of the class is created.
// The temporary array is freed on return, even if that creation throws.
zxArray_tag* enumToHost(int32_t value, char const* hostClassName) {
    zcos::COSInterned const name = internName(hostClassName);
    if (zcos::COSClass::getClass(name, nullptr) == nullptr)
        raiseClassNotLoaded(hostClassName);
    OwnedArray const integer(zxCreateNumericMatrix(1, 1, zxINT32_CLASS, zxREAL));
    *static_cast<int32_t*>(zxGetData(integer.get())) = value;
    return omCreateBuiltinBasedArrayFromUnderlyingArray(name, integer.get());
}

int32_t enumFromHost(zxArray_tag const* value, char const* hostClassName) {
    // Nothing given reads as the first literal.
    if (value == nullptr || zxIsEmpty(value))
        return 0;
    // Anything else that is not one object of the class is refused rather than stored as the
    // first literal, as the enumeration's marshaler does.
    zxArray_tag const* const underlying =
        omIsZCOS(value) && zxIsClass(value, hostClassName) ? omGetUnderlyingArray(value) : nullptr;
    // The raw read below needs exactly one int32: the bytes of a 1x1 double would be misread. A
    // value of the wrong class arrives here as null, so the read also relies on reportException
    // not returning.
    if (underlying == nullptr || zxGetNumberOfElements(underlying) != 1 || zxGetClassID(underlying) != zxINT32_CLASS)
        qm::zero::reportException(qm0::messages::CannotCastIncompatibleTypes(std::string(hostClassName)));
    return static_cast<int32_t const*>(zxGetData(underlying))[0];
}

zxArray_tag* collectionToHost(qm::zero::ReferenceCollection const* collection) {
    return announceCollection(collection, classOfKind(collection));
}

zxArray_tag* collectionToHost(qm::zero::AbstractPrimitiveCollection const* collection) {
    return announceCollection(collection, classOfKind(collection));
}

zcos::COSPropInfo* makePropertyImpl(char const* name, uint32_t attributes,
                                    std::unique_ptr<zcos::factory::impl::Getter> getter,
                                    std::unique_ptr<zcos::factory::impl::Setter> setter) {
    // Passing get() leaves both adapters with their unique_ptrs, which free them if the allocation
    // or the constructor throws.
    auto* const property =
        allocate<zcos::factory::impl::PropertyImpl>(name, "", attributes, getter.get(), setter.get());
    // The property owns its adapters from here on.
    getter.release();
    setter.release();
    return property;
}

} // namespace corvane::analysis::zi::detail
