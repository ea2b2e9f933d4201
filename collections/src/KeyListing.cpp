#include "qm/zero/internal/KeyListing.hpp"

#include "qm/zero/meta/StandardTypes.hpp"

namespace qm::zero::internal {

meta::PrimitiveType const& keyStringType() {
    static meta::PrimitiveType const type = [] {
        if (!meta::StandardTypes::stringMeta) {
            meta::StandardTypes::stringMeta = meta::internal::getPrimitiveTypeFromMetaRegistry(u"String");
        }
        return meta::StandardTypes::stringMeta;
    }();
    return type;
}

meta::Type qualifierTypeOf(meta::Property const& collectionProperty) {
    if (collectionProperty) {
        meta::Property const qualifier = collectionProperty.getImpl()->getQualifiedBy();
        // A keyed feature always has its key property; without one the key is still a text.
        if (qualifier) {
            return qualifier.getImpl()->getType();
        }
    }
    return meta::Type(keyStringType());
}

} // namespace qm::zero::internal
