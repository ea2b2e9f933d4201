#pragma once

// The elements of a many-valued feature that is neither ordered nor keyed: a hashed set without
// duplicates, with the proxies it is given kept in the proxy table beside it.

#include "qm/zero/TypedReferenceCollectionWithProxies.hpp"
#include "qm/zero/Hashers.hpp"

#include <cstddef>
#include <unordered_set>
#include <utility>

namespace qm::zero {

namespace internal {

// Elements hash by their UUID (two implementations with one UUID share a bucket) and are equal
// only when they are the same implementation. Not noexcept, so that nodes keep their hash and a
// lookup compares stored hashes before implementations.
template <class T>
struct ElementHandleHash {
    std::size_t operator()(T const& handle) const {
        ModelElement::Impl* const impl = implOf(handle);
        return impl == nullptr ? 0 : services::hashers::QM0Hasher<boost::uuids::uuid>()(boost::uuids::uuid(uuidOf(impl)));
    }
};

template <class T>
struct ElementHandleIdentity {
    bool operator()(T const& left, T const& right) const noexcept { return implOf(left) == implOf(right); }
};

} // namespace internal

template <class T>
class WrapperInterface;

template <class T>
using ElementHashSet = std::unordered_set<T, internal::ElementHandleHash<T>, internal::ElementHandleIdentity<T>>;

template <class T>
class UnorderedElementSet : public TypedReferenceCollectionWithProxies<T, ElementHashSet<T>> {
    using Base = TypedReferenceCollectionWithProxies<T, ElementHashSet<T>>;

public:
    using iterator = typename ElementHashSet<T>::const_iterator;

    UnorderedElementSet(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner, meta::Property::Impl* property,
                        meta::Property::Impl* opposite)
        : Base(owner, property, opposite) {
        // Default construction is the one-bucket state; the load factor is the standard one.
        this->m_container.max_load_factor(1.0F);
    }

    ~UnorderedElementSet() override { this->releaseJournals(); }

    iterator begin() const noexcept { return this->m_container.begin(); }
    iterator end() const noexcept { return this->m_container.end(); }
    std::size_t size() const noexcept { return this->m_container.size(); }

    // Adds with bookkeeping. An invalid handle or a proxy (which goes to the proxy table) answers the
    // end and false; an element already held answers its position and false, opening nothing.
    std::pair<iterator, bool> insert(T const& element) {
        if (!element) {
            return {end(), false};
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        this->checkCompatibleModel(impl);
        if (internal::isProxy(impl)) {
            this->addProxy(element);
            return {end(), false};
        }
        auto const held = this->m_container.find(element);
        if (held != this->m_container.end()) {
            return {held, false};
        }
        auto const inserted = this->changing([&] {
            this->prepareNote();
            auto const position = this->m_container.insert(element).first;
            this->noteInserted({}, element);
            this->bookkeepEntering(impl);
            return position;
        });
        return {inserted, true};
    }

    // Removes one element with bookkeeping; returns the position that followed it.
    iterator erase(iterator position) {
        return this->changing([&] {
            T const held = *position;
            this->bookkeepLeaving(internal::implOf(held));
            this->prepareNote();
            auto const next = this->m_container.erase(position);
            this->noteErased({}, held);
            return next;
        });
    }

    // Removes the elements of the range; all bookkeeping comes before the first node is unlinked.
    void erase(iterator first, iterator last) {
        this->changing([&] {
            for (auto it = first; it != last; ++it) {
                T const held = *it;
                this->bookkeepLeaving(internal::implOf(held));
            }
            if (this->journaling()) {
                while (first != last) {
                    T const held = *first;
                    this->prepareNote();
                    first = this->m_container.erase(first);
                    this->noteErased({}, held);
                }
            } else {
                this->m_container.erase(first, last);
            }
        });
    }

    // Raw membership changes: no validity, model or proxy test and no bookkeeping, but announced
    // even when nothing changes.
    void basicAdd(ModelElement const& element) override {
        this->changing([&] {
            T handle = internal::handleTo<T>(internal::implOf(element));
            this->prepareNote();
            if (this->m_container.insert(handle).second) {
                this->noteInserted({}, handle);
            }
        });
    }

    void basicRemove(ModelElement const& element) override {
        this->changing([&] {
            auto const held = this->m_container.find(internal::handleTo<T>(internal::implOf(element)));
            if (held != this->m_container.end()) {
                T const removed = *held;
                this->prepareNote();
                this->m_container.erase(held);
                this->noteErased({}, removed);
            }
        });
    }

    bool resolveAdd(ModelElement const& element) override {
        T handle = internal::handleTo<T>(internal::implOf(element));
        this->prepareNote();
        bool const inserted = this->m_container.insert(handle).second;
        if (inserted) {
            this->noteInserted({}, handle);
        }
        return inserted;
    }

    // The held elements in the set's order; proxies are not listed.
    std::vector<ModelElement> getAllValues() const override {
        std::vector<ModelElement> values;
        values.reserve(this->m_container.size());
        for (T const& element : this->m_container) {
            values.push_back(internal::elementHandle(element));
        }
        return values;
    }

protected:
    UnorderedElementSet* newOwnerless() const override {
        return new UnorderedElementSet(ModelElement::CollectionPrivateTag(), nullptr, this->getCollectionProperty().getImpl(),
                                       this->oppositeImpl());
    }

    GenericCollectionInterface* makeGenericInterface() override { return new WrapperInterface<UnorderedElementSet>(*this); }

private:
    friend class WrapperInterface<UnorderedElementSet>;
};

// The untyped view of an unordered set: only the common members, kind answers all false.
template <class T>
class WrapperInterface<UnorderedElementSet<T>> : public GenericCollectionInterface {
public:
    explicit WrapperInterface(UnorderedElementSet<T>& set) noexcept : m_set(&set) {}

    unsigned long genericSize() const override { return m_set->m_container.size(); }

    void genericAdd(ModelElement const& element) override {
        if (!accept(element)) {
            return;
        }
        m_set->insert(internal::handleTo<T>(internal::implOf(element)));
    }

    void genericRemove(ModelElement const& element) override {
        if (!accept(element)) {
            return;
        }
        T const handle = internal::handleTo<T>(internal::implOf(element));
        if (internal::isProxy(handle)) {
            m_set->removeProxy(handle);
            return;
        }
        auto const held = m_set->m_container.find(handle);
        if (held != m_set->m_container.end()) {
            m_set->erase(held);
        }
    }

    // Bookkeeping of every element, then the pending proxies go without any.
    void genericClear() override {
        m_set->erase(m_set->m_container.begin(), m_set->m_container.end());
        m_set->dropProxies();
    }

    // Unlike the keyed views, the basic clear of a set is its unannounced clear.
    void genericBasicClear() override { m_set->basicClear(); }

    bool genericContains(ModelElement const& element) const override {
        if (!element || !internal::conformsTo<T>(internal::implOf(element))) {
            return false;
        }
        return m_set->m_container.find(internal::handleTo<T>(internal::implOf(element))) != m_set->m_container.end();
    }

private:
    static bool accept(ModelElement const& element) {
        if (!element) {
            return false;
        }
        if (!internal::conformsTo<T>(internal::implOf(element))) {
            internal::refuseIncompatibleClass<T>(internal::implOf(element));
        }
        return true;
    }

    UnorderedElementSet<T>* m_set;
};

} // namespace qm::zero
