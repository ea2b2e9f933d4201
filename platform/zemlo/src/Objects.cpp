#include "Objects.hpp"

#include "State.hpp"
#include "om/om.hpp"
#include "zcos/COSClient.hpp"
#include "zcos/factory/BindingRegistry.hpp"
#include "zemlo/HostCallError.hpp"

namespace zemlo::detail {

HostObject::HostObject(void* native, std::string className) : native_(native), className_(std::move(className)) {
    state().liveObjects.insert(this);
}

HostObject::~HostObject() { release(); }

void HostObject::bind(void* native, std::string className) {
    native_ = native;
    if (!className.empty())
        className_ = std::move(className);
}

void HostObject::release() noexcept {
    if (released_)
        return;
    released_ = true;
    State& s = state();
    s.liveObjects.erase(this);
    if (native_ == nullptr)
        return;
    void* const native = native_;
    try {
        lookUpClass(className_); // the class's package may not have been initialised yet
        ClassEntry* entry = findClassEntry(className_);
        if (entry != nullptr && entry->record != nullptr) {
            entry->record->releaseObject(native);
        } else {
            if (entry != nullptr && entry->release)
                entry->release(native);
            zcos::factory::basic::BindingRegistry::remove(native);
        }
    } catch (...) {
        // Nobody is left to report to: the holder that went was the last.
    }
    // Whatever the record did, the host no longer knows this object by its native pointer.
    auto it = s.registry.find(native);
    if (it != s.registry.end()) {
        std::shared_ptr<HostObject> current = it->second.lock();
        if (current == nullptr || current.get() == this)
            s.registry.erase(it);
    }
}

zxArray_tag* newObjectArray(std::shared_ptr<HostObject> object) {
    zxArray_tag* a = newArray(zxOBJECT_CLASS, {1, 1});
    a->className = object->className();
    a->form = ObjectForm::Handle;
    a->objects.push_back(std::move(object));
    return a;
}

zxArray_tag* newEmptyObject(std::string className) {
    zxArray_tag* a = newArray(zxOBJECT_CLASS, {0, 0});
    a->className = std::move(className);
    return a;
}

zxArray_tag* newValueObject(std::string className, zxArray_tag* underlying) {
    zxArray_tag* a = nullptr;
    try {
        a = newArray(zxOBJECT_CLASS, underlying->dims);
    } catch (...) {
        freeArray(underlying);
        throw;
    }
    a->className = std::move(className);
    a->form = ObjectForm::Value;
    a->underlying = underlying;
    return a;
}

std::shared_ptr<HostObject> objectAt(zxArray_tag const* array, std::size_t i) {
    if (array == nullptr || array->classId != zxOBJECT_CLASS || array->form != ObjectForm::Handle ||
        i >= array->objects.size())
        return nullptr;
    return array->objects[i];
}

void* ObjectInterface::getNativeObject(zcos::COSInterned const& className) const {
    if (object_ == nullptr || className.isNull())
        return nullptr;
    void* native = object_->native();
    if (native == nullptr || !conformsTo(object_->className(), className.str()))
        return nullptr;
    return native;
}

} // namespace zemlo::detail

zcos::COSInterface::~COSInterface() = default;
zcos::COSClient::~COSClient() = default;

using namespace zemlo::detail;

namespace zcos::factory::basic {

zxArray_tag* BindingRegistry::announce(void* native, COSInterned const& className, bool& isNew) {
    isNew = false;
    if (native == nullptr)
        return newEmptyObject(className.str());
    State& s = state();
    auto it = s.registry.find(native);
    if (it != s.registry.end()) {
        if (std::shared_ptr<HostObject> known = it->second.lock(); known != nullptr && known->native() != nullptr)
            return newObjectArray(std::move(known));
        s.registry.erase(it);
    }
    auto object = std::make_shared<HostObject>(native, className.str());
    zxArray_tag* array = newObjectArray(object);
    s.registry[native] = object;
    isNew = true;
    return array;
}

void BindingRegistry::announceForConstructor(void* native, COSInterned const& className, zxArray_tag* underConstruction,
                                             bool) {
    std::shared_ptr<HostObject> object = objectAt(underConstruction, 0);
    if (object == nullptr || object->isBound() || object->native() != nullptr ||
        state().liveObjects.count(object.get()) == 0)
        throw zemlo::HostCallError("Zemlo:class:NotUnderConstruction",
                                   "announceForConstructor: the array is no object under construction");
    if (native == nullptr)
        return;
    object->bind(native, className.str());
    underConstruction->className = object->className();
    state().registry[native] = object;
}

bool BindingRegistry::remove(void* native) {
    if (native == nullptr)
        return false;
    return state().registry.erase(native) != 0;
}

} // namespace zcos::factory::basic

bool omIsZCOS(zxArray_tag const* array) { return array != nullptr && array->classId == zxOBJECT_CLASS; }

zcos::COSInterfacePtr omGetArrayElement(zxArray_tag const* array, std::size_t i) {
    return zcos::COSInterfacePtr(std::make_shared<ObjectInterface>(objectAt(array, i)));
}

zxArray_tag* omGetUnderlyingArray(zxArray_tag const* array) {
    return array != nullptr && array->form == ObjectForm::Value ? array->underlying : nullptr;
}

std::size_t omGetNumberOfElementsInUnderlyingArray(zxArray_tag const* array) {
    zxArray_tag const* underlying = omGetUnderlyingArray(array);
    return underlying == nullptr ? 0 : elementCount(underlying->dims);
}

zxArray_tag* omCreateBuiltinBasedArrayFromUnderlyingArray(zcos::COSInterned const& className,
                                                          zxArray_tag const* underlying) {
    checked(underlying, "omCreateBuiltinBasedArrayFromUnderlyingArray");
    std::string const builtin = builtinOf(className.str());
    if (builtin.empty())
        throw zemlo::HostCallError("Zemlo:UndefinedClass", "no value class " + className.str());
    if (builtin != zxGetClassName(underlying))
        throw zemlo::HostCallError("Zemlo:class:WrongUnderlyingClass",
                                   className.str() + " holds " + builtin + ", not " + zxGetClassName(underlying));
    return newValueObject(className.str(), copyOf(*underlying));
}

zxArray_tag* omCreateZCOSEmpty(zcos::COSInterned const& className) { return newEmptyObject(className.str()); }

bool omGetZcosUsingUSM() { return state().usm; }

zcos::COSClient* COSGetPublicClient() {
    static zcos::COSClient* const client = new zcos::COSClient; // never destroyed
    return client;
}
