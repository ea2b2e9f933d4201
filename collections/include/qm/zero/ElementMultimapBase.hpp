#pragma once

// Any number of elements per key, in arrival order among equal keys; the same element never twice
// under one key.

#include "qm/zero/ReferenceCollection.hpp"
#include "qm/zero/ReferenceAssociativeContainer.hpp"
#include "qm/zero/internal/KeyListing.hpp"

namespace qm::zero {

template <class K, class T, class Container>
class ElementMultimapBase : public ReferenceAssociativeContainer<K, T, Container> {
    using Base = ReferenceAssociativeContainer<K, T, Container>;

public:
    using typename Base::const_iterator;
    using typename Base::KeyGetter;

    class MyGenericInterface;

    ElementMultimapBase(ModelElement::CollectionPrivateTag, KeyGetter keyGetter, ModelElement::Impl* owner,
                        meta::Property::Impl* property, meta::Property::Impl* opposite)
        : Base(std::move(keyGetter), owner, property, opposite) {
        this->installGenericInterface(new MyGenericInterface(*this));
    }

    // Files the element after every entry of its key, with bookkeeping; equal keys never raise.
    void insert(T const& element) {
        if (!element) {
            return;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        this->checkCompatibleModel(impl);
        if (internal::isProxy(impl)) {
            this->addProxy(element);
            return;
        }
        K key = this->keyOf(impl);
        auto const range = this->container_.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            if (internal::implOf(it->second) == impl) {
                return;
            }
        }
        typename ReferenceCollection::Operation operation(*this);
        this->modifying();
        this->container_.emplace_hint(range.second, std::move(key), element);
        this->bookkeepEntering(impl);
        operation.commit();
    }

    // Each distinct key once, as String values in key order.
    virtual std::vector<Value> getAllKeys() const = 0;

    const_iterator erase(const_iterator position) { return this->eraseOne(position); }
    void erase(const_iterator first, const_iterator last) { this->eraseRange(first, last); }

protected:
    // Every element filed under the key, in arrival order.
    std::vector<ModelElement> elementsUnder(K const& key) const {
        std::vector<ModelElement> found;
        auto const range = this->container_.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            found.push_back(internal::elementHandle(it->second));
        }
        return found;
    }
};

template <class K, class T, class Container>
class ElementMultimapBase<K, T, Container>::MyGenericInterface : public GenericMultimapInterface {
public:
    explicit MyGenericInterface(ElementMultimapBase& collection) noexcept : collection_(&collection) {}

    unsigned long genericSize() const override { return collection_->container_.size(); }

    void genericAdd(ModelElement const& element) override {
        if (!element) {
            return;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        if (!internal::conformsTo<T>(impl)) {
            internal::refuseIncompatibleClass<T>(impl);
        }
        collection_->insert(internal::handleTo<T>(impl));
    }

    void genericRemove(ModelElement const& element) override {
        if (!element) {
            return;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        if (!internal::conformsTo<T>(impl)) {
            internal::refuseIncompatibleClass<T>(impl);
        }
        T const handle = internal::handleTo<T>(impl);
        if (internal::isProxy(impl)) {
            collection_->removeProxy(handle);
            return;
        }
        auto const entry = collection_->locate(impl);
        if (entry != collection_->container_.end()) {
            collection_->eraseOne(entry);
        }
    }

    void genericClear() override { collection_->clearWithBookkeeping(); }

    // Keyed collections have no unannounced clear: the basic form is the full one.
    void genericBasicClear() override { collection_->clearWithBookkeeping(); }

    bool genericContains(ModelElement const& element) const override {
        if (!element || !internal::conformsTo<T>(internal::implOf(element))) {
            return false;
        }
        return collection_->locate(internal::implOf(element)) != collection_->container_.end();
    }

    std::vector<ModelElement> genericGet(Value const& key) const override {
        return collection_->elementsUnder(key.getValue<K>());
    }

    meta::Type getQualifierType() const override { return internal::qualifierTypeOf(collection_->getCollectionProperty()); }

    std::vector<Value> genericKeys() const override { return collection_->getAllKeys(); }

private:
    ElementMultimapBase* collection_;
};

} // namespace qm::zero
