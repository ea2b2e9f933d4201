#pragma once

// Properties of host classes as the object system sees them.

#include "zcos/COSInterface.hpp"

#include <cstdint>
#include <memory>
#include <string>

struct zxArray_tag;

namespace zcos {

// The declared type of a property: a host class name or a type string.
class COSDataType {
public:
    explicit COSDataType(std::string name) : name_(std::move(name)) {}
    std::string const& getName() const noexcept { return name_; }

private:
    std::string name_;
};
using COSDataTypePtr = std::shared_ptr<COSDataType const>;

class COSPropInfo {
public:
    static constexpr uint32_t HIDDEN = 0x800;

    virtual ~COSPropInfo();

    virtual char const* getName() const = 0;
    virtual uint32_t getAttributes() const = 0;
    bool isVisible() const { return (getAttributes() & HIDDEN) == 0; }
    virtual COSDataTypePtr getDataType() const = 0;
    virtual bool isReadOnly() const = 0;

    // The value of the property of the object: a host array, or for the scalar types the raw value
    // (zcos/factory/RawScalar.hpp). The host hands what it gets back to release.
    virtual zxArray_tag* get(COSInterface const& self) = 0;
    virtual void release(zxArray_tag* value) = 0;
    // The host has converted the value to the declared type (raw for the scalar types); it stays
    // the host's.
    virtual void set(COSInterface const& self, zxArray_tag* value) = 0;
};

} // namespace zcos
