#pragma once

// The value marshaler of each feature type: those registered through
// EmptyParentPackage::Registrar, then the framework's own ones for "ZxArray", "String", "Boolean",
// "Integer64", "UInteger8", "UInteger64" and element classes.

#include "qm/zero/ModelElement.hpp"

namespace qm::zero::zi {

class ValueMarshaler;

class MetaMarshalerRegistry {
public:
    // Never destroyed.
    static MetaMarshalerRegistry& getInstance();

    // Null when the property's type has none.
    ValueMarshaler* getPropertyMarshaler(meta::Property const& property);
    ValueMarshaler* getTypeMarshaler(meta::Type const& type);

private:
    MetaMarshalerRegistry() = default;
};

} // namespace qm::zero::zi
