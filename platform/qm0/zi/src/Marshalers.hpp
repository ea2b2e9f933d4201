#pragma once

// The framework's own value marshalers and the registry's store, shared by the layer's pieces.

#include "qm/zero/zi/ValueMarshaler.hpp"

#include <map>
#include <memory>
#include <string>

namespace qm::zero::zi::internal {

struct Held {
    meta::Type type; // keeps the key alive
    std::unique_ptr<ValueMarshaler> marshaler;
};

struct Store {
    std::map<ModelElement::Impl*, Held> registered;
    std::map<ModelElement::Impl*, Held> builtin;
};

// Never destroyed: unregistering at exit still finds it.
Store& store();

// The framework's marshaler for the type; null for types it has none for (enumerations, ...).
std::unique_ptr<ValueMarshaler> makeBuiltinMarshaler(meta::Type const& type);

// The array a "ZxArray" value carries (null when none).
zxArray_tag* arrayOf(Value const& value);

[[noreturn]] void invalidValue(std::string const& why);

} // namespace qm::zero::zi::internal
