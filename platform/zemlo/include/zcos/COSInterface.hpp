#pragma once

// The host's interface of one object: asked for the native object bound to it.

#include "zcos/Interned.hpp"

#include <memory>

namespace zcos {

class COSInterface {
public:
    virtual ~COSInterface();
    // The native object bound to this object when the object's class is the named class or a
    // subclass of it; null otherwise (also for a dropped object or one that is no handle object).
    virtual void* getNativeObject(COSInterned const& className) const = 0;
};

class COSInterfacePtr {
public:
    COSInterfacePtr() noexcept = default;
    explicit COSInterfacePtr(std::shared_ptr<COSInterface const> iface) noexcept : iface_(std::move(iface)) {}

    COSInterface const* get() const noexcept { return iface_.get(); }
    COSInterface const* operator->() const noexcept { return iface_.get(); }
    COSInterface const& operator*() const noexcept { return *iface_; }
    explicit operator bool() const noexcept { return iface_ != nullptr; }

private:
    std::shared_ptr<COSInterface const> iface_;
};

} // namespace zcos
