#pragma once

// Keys of the keyed collections as framework values of the String type.

#include "qm/zero/ModelElement.hpp"
#include "qm/zero/ValueTemplates.hpp"

#include <string>
#include <vector>

namespace qm::zero::internal {

// The String primitive type, looked up on first use and then held for the process; every keyed
// collection shares it. Empty when the registry has no String type.
meta::PrimitiveType const& keyStringType();

// The type of the property that qualifies a keyed feature, or String when there is none.
meta::Type qualifierTypeOf(meta::Property const& collectionProperty);

// One String value per entry in key order, or per distinct key when `distinct` is set.
template <class Container>
std::vector<Value> listKeys(Container const& entries, bool distinct) {
    std::vector<Value> keys;
    keys.reserve(entries.size());
    meta::PrimitiveType const& stringType = keyStringType();
    if (!stringType) {
        return keys;
    }
    for (auto it = entries.begin(); it != entries.end();
         it = distinct ? entries.upper_bound(it->first) : std::next(it)) {
        keys.push_back(Value::createPrimitiveValue<std::u16string>(stringType, it->first));
    }
    return keys;
}

} // namespace qm::zero::internal
