#pragma once

// A host property over a feature of the framework's own types, converted by the feature type's
// value marshaler. Single-valued features only.

#include "qm/zero/ModelElement.hpp"
#include "zcos/factory/Impl.hpp"

namespace qm::zero::zi {

class ValueMarshaler;

class PrimitiveProperty : public zcos::factory::impl::PropertyImplBase {
public:
    // Readies the marshaler's dependencies. A type without marshaler raises.
    PrimitiveProperty(char const* name, char const* description, uint32_t attributes, meta::Property const& property);

    // Multi-valued "String"/"StdString": "ZcosFactoryString vector"; "Integer8": "any"; else the
    // marshaler's host type name ("any" for "ZxArray").
    zcos::COSDataTypePtr getDataType() const override;
    bool isReadOnly() const override { return false; }
    // The object is the native object the host gives for "qm.zero.ModelElement"; a foreign, empty
    // or dead one raises "Zemlo:class:InvalidHandle".
    zxArray_tag* get(zcos::COSInterface const& self) override;
    void release(zxArray_tag* value) override;
    // The element's setPropertyValue(PUBLIC_ACCESS) with the converted value; for "ZxArray" the
    // converted value's array is destroyed afterwards (the element keeps its own copy).
    void set(zcos::COSInterface const& self, zxArray_tag* value) override;

    meta::Property const& getProperty() const noexcept { return property_; }

private:
    meta::Property property_;
    ValueMarshaler* marshaler_;
};

} // namespace qm::zero::zi
