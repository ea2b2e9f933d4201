#pragma once

#include "qm/zero/ElementMultimapBase.hpp"


namespace qm::zero {

// A keyed feature with any number of elements per key, keys ordered by UTF-16 code unit.
template <class K, class T>
class ElementMultimap final : public ElementMultimapBase<K, T, internal::MultimapEntries<K, T>> {
public:
    using ElementMultimapBase<K, T, internal::MultimapEntries<K, T>>::ElementMultimapBase;

    ~ElementMultimap() override { this->releaseJournals(); }

    std::vector<Value> getAllKeys() const override { return internal::listKeys(this->m_container, true); }

protected:
    ElementMultimap* newOwnerless() const override {
        return new ElementMultimap(ModelElement::CollectionPrivateTag(), this->sharedKeyGetter(), nullptr,
                                   this->getCollectionProperty().getImpl(), this->oppositeImpl());
    }
};

} // namespace qm::zero
