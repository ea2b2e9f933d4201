#pragma once

#include "qm/zero/ElementMapBase.hpp"


namespace qm::zero {

// A keyed feature with one element per key, keys ordered by UTF-16 code unit.
template <class K, class T>
class ElementMap final : public ElementMapBase<K, T, internal::MapEntries<K, T>> {
public:
    using ElementMapBase<K, T, internal::MapEntries<K, T>>::ElementMapBase;

    ~ElementMap() override { this->releaseJournals(); }

protected:
    ElementMap* newOwnerless() const override {
        return new ElementMap(ModelElement::CollectionPrivateTag(), this->sharedKeyGetter(), nullptr,
                              this->getCollectionProperty().getImpl(), this->oppositeImpl());
    }
};

} // namespace qm::zero
