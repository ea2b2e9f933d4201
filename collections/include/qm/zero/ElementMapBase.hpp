#pragma once

// One element per key.

#include "qm/zero/Enums.hpp"
#include "qm/zero/ReferenceCollection.hpp"
#include "qm/zero/ReferenceAssociativeContainer.hpp"
#include "qm/zero/internal/KeyListing.hpp"
#include "qm0/messages/UniquenessConstraint.hpp"

namespace qm::zero {

template <class K, class T, class Container>
class ElementMapBase : public ReferenceAssociativeContainer<K, T, Container> {
    using Base = ReferenceAssociativeContainer<K, T, Container>;

public:
    using typename Base::const_iterator;
    using typename Base::KeyGetter;

    class MyGenericInterface;

    ElementMapBase(ModelElement::CollectionPrivateTag, KeyGetter keyGetter, ModelElement::Impl* owner,
                   meta::Property::Impl* property, meta::Property::Impl* opposite)
        : Base(std::move(keyGetter), owner, property, opposite) {
        this->installGenericInterface(new MyGenericInterface(*this));
    }

    // Files the element under its key with bookkeeping. A proxy goes to the proxy table; an element
    // already filed under its key changes nothing; a key held by another element is settled by
    // `resolution`, and every refusal comes before anything changes.
    void insert(T const& element, CollisionResolution resolution) {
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
        if (range.first != range.second) {
            for (auto it = range.first; it != range.second; ++it) {
                if (internal::implOf(it->second) == impl) {
                    return;
                }
            }
            switch (resolution) {
            case CollisionResolution::KEEP_EXISTING:
                return;
            case CollisionResolution::REPLACE_EXISTING:
                replaceEntry(range.first, element);
                return;
            case CollisionResolution::THROW_ON_COLLISION:
            default:
                reportException(qm0::messages::UniquenessConstraint());
            }
        }
        typename ReferenceCollection::Operation operation(*this);
        this->modifying();
        this->container_.emplace_hint(range.second, std::move(key), element);
        this->bookkeepEntering(impl);
        operation.commit();
    }

    // The element filed under exactly this key, or an empty handle; never inserts, never looks at
    // pending proxies.
    T operator[](K const& key) const {
        auto const entry = this->container_.find(key);
        return entry == this->container_.end() ? T() : entry->second;
    }

    // Files the element only when its key is free; a taken key leaves the map as it was and raises
    // nothing, because the far end that calls this has checked uniqueness already.
    void basicAdd(ModelElement const& element) override {
        T handle = internal::handleTo<T>(internal::implOf(element));
        K key = this->keyOf(internal::implOf(element));
        typename ReferenceCollection::Operation operation(*this);
        this->modifying();
        auto const range = this->container_.equal_range(key);
        if (range.first == range.second) {
            this->container_.emplace_hint(range.second, std::move(key), std::move(handle));
        }
        operation.commit();
    }

    bool resolveAdd(ModelElement const& element) override {
        K key = this->keyOf(internal::implOf(element));
        auto const range = this->container_.equal_range(key);
        if (range.first != range.second) {
            return false;
        }
        this->container_.emplace_hint(range.second, std::move(key), internal::handleTo<T>(internal::implOf(element)));
        return true;
    }

    // The keys as String values, in key order.
    std::vector<Value> getAllKeys() const { return internal::listKeys(this->container_, false); }

    const_iterator erase(const_iterator position) { return this->eraseOne(position); }
    void erase(const_iterator first, const_iterator last) { this->eraseRange(first, last); }

private:
    // The new element takes the entry of the displaced one, which loses its other end first.
    void replaceEntry(typename Container::iterator entry, T const& element) {
        typename ReferenceCollection::Operation operation(*this);
        this->modifying();
        T const displaced = entry->second;
        this->bookkeepLeaving(internal::implOf(displaced));
        entry->second = element;
        this->bookkeepEntering(internal::implOf(element));
        operation.commit();
    }
};

// The untyped view of a map: the element's class is tested, keys travel as String values.
template <class K, class T, class Container>
class ElementMapBase<K, T, Container>::MyGenericInterface : public GenericMapInterface {
public:
    explicit MyGenericInterface(ElementMapBase& collection) noexcept : collection_(&collection) {}

    unsigned long genericSize() const override { return collection_->container_.size(); }

    void genericAdd(ModelElement const& element) override {
        if (!element) {
            return;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        if (!internal::conformsTo<T>(impl)) {
            internal::refuseIncompatibleClass<T>(impl);
        }
        collection_->insert(internal::handleTo<T>(impl), CollisionResolution::THROW_ON_COLLISION);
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

    ModelElement genericGet(Value const& key) const override {
        K const text = key.getValue<K>();
        auto const entry = collection_->container_.find(text);
        return entry == collection_->container_.end() ? ModelElement() : internal::elementHandle(entry->second);
    }

    meta::Type getQualifierType() const override { return internal::qualifierTypeOf(collection_->getCollectionProperty()); }

    std::vector<Value> genericKeys() const override { return collection_->getAllKeys(); }

private:
    ElementMapBase* collection_;
};

} // namespace qm::zero
