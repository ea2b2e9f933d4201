#pragma once

// One element per key.

#include "qm/zero/Enums.hpp"
#include "qm/zero/ReferenceCollection.hpp"
#include "qm/zero/ReferenceAssociativeContainer.hpp"
#include "qm/zero/internal/KeyListing.hpp"
#include "qm0/messages/UniquenessConstraint.hpp"

#include <type_traits>
#include <utility>

namespace qm::zero {

template <class K, class T, class Container>
class ElementMapBase : public ReferenceAssociativeContainer<K, T, Container> {
    using Base = ReferenceAssociativeContainer<K, T, Container>;

public:
    using typename Base::const_iterator;
    using typename Base::KeyGetter;
    using typename Base::SharedKeyGetter;

    class MyGenericInterface;

    ElementMapBase(ModelElement::CollectionPrivateTag, KeyGetter keyGetter, ModelElement::Impl* owner,
                   meta::Property::Impl* property, meta::Property::Impl* opposite)
        : Base(std::move(keyGetter), owner, property, opposite) {}

    ElementMapBase(ModelElement::CollectionPrivateTag, SharedKeyGetter const& keyGetter, ModelElement::Impl* owner,
                   meta::Property::Impl* property, meta::Property::Impl* opposite)
        : Base(keyGetter, owner, property, opposite) {}

    // Files the element under its key with bookkeeping. A proxy goes to the proxy table; an element
    // already filed under its key changes nothing; a key held by another element is settled by
    // `resolution`, and every refusal comes before anything changes.
    void insert(T const& element, CollisionResolution resolution) {
        ModelElement::Impl* const impl = this->admit(element);
        if (impl == nullptr) {
            return;
        }
        typename Base::Key key = this->keyOf(impl);
        auto const [place, taken] = placeOf(key);
        if (taken) {
            if (internal::implOf(place->second) == impl) {
                return;
            }
            switch (resolution) {
            case CollisionResolution::KEEP_EXISTING:
                return;
            case CollisionResolution::REPLACE_EXISTING:
                replaceEntry(place, element);
                return;
            case CollisionResolution::THROW_ON_COLLISION:
            default:
                reportException(qm0::messages::UniquenessConstraint());
            }
        }
        this->fileWithBookkeeping(place, std::move(key), element);
    }

    // The element filed under exactly this key, or an empty handle; never inserts, never looks at
    // pending proxies.
    T operator[](K const& key) const {
        auto const entry = find(key);
        return entry == this->m_container.end() ? T() : entry->second;
    }

    // Files the element only when its key is free; a taken key leaves the map as it was and raises
    // nothing, because the far end that calls this has checked uniqueness already. The key is
    // nearly always free, so the container's own insert searches once: a lower bound and a hint
    // compared the new key with the hint's neighbours again.
    void basicAdd(ModelElement const& element) override {
        T handle = internal::handleTo<T>(internal::implOf(element));
        typename Base::Key key = this->keyOf(internal::implOf(element));
        this->changing([&] {
            this->prepareNote();
            auto const [entry, filed] = this->m_container.emplace(std::move(key), std::move(handle));
            if (filed) {
                this->noteFiled(entry);
            }
        });
    }

    bool resolveAdd(ModelElement const& element) override {
        typename Base::Key key = this->keyOf(internal::implOf(element));
        auto const [place, taken] = placeOf(key);
        if (taken) {
            return false;
        }
        this->prepareNote();
        this->noteFiled(this->m_container.emplace_hint(place, std::move(key), internal::handleTo<T>(internal::implOf(element))));
        return true;
    }

    // The keys as String values, in key order.
    std::vector<Value> getAllKeys() const { return internal::listKeys(this->m_container, false); }

    const_iterator erase(const_iterator position) { return this->eraseOne(position); }
    void erase(const_iterator first, const_iterator last) { this->eraseRange(first, last); }

protected:
    GenericCollectionInterface* makeGenericInterface() override { return new MyGenericInterface(*this); }

private:
    // The key's lower bound and whether it holds the key, in one search where an equal range took
    // two: a new key is filed right before its lower bound. Shared text is searched for by a
    // probe, which tells whether it met the key on the way.
    std::pair<typename Container::iterator, bool> placeOf(typename Base::Key const& key) {
        if constexpr (std::is_same_v<typename Base::Key, SharedText>) {
            TextProbe const probe(key);
            auto const place = this->m_container.lower_bound(probe);
            return {place, probe.metEqual()};
        } else {
            auto const place = this->m_container.lower_bound(key);
            return {place, place != this->m_container.end() && !this->m_container.key_comp()(key, place->first)};
        }
    }

    // The entry filed under exactly this key, or the end.
    const_iterator find(K const& key) const {
        if constexpr (std::is_same_v<typename Base::Key, SharedText>) {
            return this->m_container.find(TextProbe(std::u16string_view(key)));
        } else {
            return this->m_container.find(key);
        }
    }

    // The new element takes the entry of the displaced one, which loses its other end first.
    void replaceEntry(typename Container::iterator entry, T const& element) {
        this->changing([&] {
            T const displaced = entry->second;
            this->bookkeepLeaving(internal::implOf(displaced));
            this->prepareNote();
            entry->second = element;
            this->noteAssigned(typename Base::Slot{entry->first}, displaced, element);
            this->bookkeepEntering(internal::implOf(element));
        });
    }
};

// The untyped view of a map: keys travel as String values.
template <class K, class T, class Container>
class ElementMapBase<K, T, Container>::MyGenericInterface
    : public ElementMapBase::template KeyedView<GenericMapInterface> {
    using View = typename ElementMapBase::template KeyedView<GenericMapInterface>;

public:
    explicit MyGenericInterface(ElementMapBase& collection) noexcept : View(collection) {}

    void genericAdd(ModelElement const& element) override {
        if (T const handle = View::checkedHandle(element)) {
            map().insert(handle, CollisionResolution::THROW_ON_COLLISION);
        }
    }

    ModelElement genericGet(Value const& key) const override {
        K const text = key.getValue<K>();
        auto const entry = map().find(text);
        return entry == map().m_container.end() ? ModelElement() : internal::elementHandle(entry->second);
    }

    std::vector<Value> genericKeys() const override { return map().getAllKeys(); }

private:
    ElementMapBase& map() const noexcept { return static_cast<ElementMapBase&>(*this->m_collection); }
};

} // namespace qm::zero
