#pragma once

// Any number of elements per key, in arrival order among equal keys; the same element never twice
// under one key. One element's entry is found through the index beside the container, never by
// walking the entries of its key (see internal/MultimapEntryIndex.hpp).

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
    using typename Base::SharedKeyGetter;

    class MyGenericInterface;

    ElementMultimapBase(ModelElement::CollectionPrivateTag, KeyGetter keyGetter, ModelElement::Impl* owner,
                        meta::Property::Impl* property, meta::Property::Impl* opposite)
        : Base(std::move(keyGetter), owner, property, opposite) {}

    ElementMultimapBase(ModelElement::CollectionPrivateTag, SharedKeyGetter const& keyGetter, ModelElement::Impl* owner,
                        meta::Property::Impl* property, meta::Property::Impl* opposite)
        : Base(keyGetter, owner, property, opposite) {}

    // Files the element after every entry of its key, with bookkeeping; equal keys never raise.
    void insert(T const& element) {
        ModelElement::Impl* const impl = this->admit(element);
        if (impl == nullptr) {
            return;
        }
        typename Base::Key key = this->keyOf(impl);
        if (this->entryOf(key, impl) == this->m_container.end()) {
            this->changing([&] {
                this->fileLast(std::move(key), T(element));
                this->bookkeepEntering(impl);
            });
        }
    }

    // Each distinct key once, as String values in key order.
    virtual std::vector<Value> getAllKeys() const = 0;

    const_iterator erase(const_iterator position) { return this->eraseOne(position); }
    void erase(const_iterator first, const_iterator last) { this->eraseRange(first, last); }

protected:
    GenericCollectionInterface* makeGenericInterface() override { return new MyGenericInterface(*this); }

    // Every element filed under the key, in arrival order.
    std::vector<ModelElement> elementsUnder(K const& key) const {
        std::vector<ModelElement> found;
        auto const range = this->m_container.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            found.push_back(internal::elementHandle(it->second));
        }
        return found;
    }
};

// The untyped view of a multimap: a key value yields every element filed under it.
template <class K, class T, class Container>
class ElementMultimapBase<K, T, Container>::MyGenericInterface
    : public ElementMultimapBase::template KeyedView<GenericMultimapInterface> {
    using View = typename ElementMultimapBase::template KeyedView<GenericMultimapInterface>;

public:
    explicit MyGenericInterface(ElementMultimapBase& collection) noexcept : View(collection) {}

    void genericAdd(ModelElement const& element) override {
        if (T const handle = View::checkedHandle(element)) {
            multimap().insert(handle);
        }
    }

    std::vector<ModelElement> genericGet(Value const& key) const override {
        return multimap().elementsUnder(key.getValue<K>());
    }

    std::vector<Value> genericKeys() const override { return multimap().getAllKeys(); }

private:
    ElementMultimapBase& multimap() const noexcept { return static_cast<ElementMultimapBase&>(*this->m_collection); }
};

} // namespace qm::zero
