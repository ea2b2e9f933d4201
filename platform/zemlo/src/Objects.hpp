#pragma once

// Handle objects: a native object bound to a host class, shared by every array that refers to it.
// The last array going (or a drop) releases the native object through the class's record.

#include "Array.hpp"
#include "zcos/COSInterface.hpp"

#include <memory>
#include <string>

namespace zemlo::detail {

class HostObject {
public:
    HostObject(void* native, std::string className);
    ~HostObject();
    HostObject(HostObject const&) = delete;
    HostObject& operator=(HostObject const&) = delete;

    // Null once released.
    void* native() const noexcept { return released_ ? nullptr : native_; }
    std::string const& className() const noexcept { return className_; }
    bool isBound() const noexcept { return native_ != nullptr; }
    void bind(void* native, std::string className);
    // Runs the release once: the record's releaseObject, or a test class's release function.
    void release() noexcept;

private:
    void* native_;
    std::string className_;
    bool released_ = false;
};

// A new 1-by-1 array referring to the object.
zxArray_tag* newObjectArray(std::shared_ptr<HostObject> object);
// A 0-by-0 object of the class.
zxArray_tag* newEmptyObject(std::string className);
// A value object of the class over the array (taken).
zxArray_tag* newValueObject(std::string className, zxArray_tag* underlying);
// Element i of a handle-object array; null for anything else.
std::shared_ptr<HostObject> objectAt(zxArray_tag const* array, std::size_t i);

class ObjectInterface : public zcos::COSInterface {
public:
    explicit ObjectInterface(std::shared_ptr<HostObject> object) noexcept : object_(std::move(object)) {}
    void* getNativeObject(zcos::COSInterned const& className) const override;

private:
    std::shared_ptr<HostObject> object_;
};

} // namespace zemlo::detail
