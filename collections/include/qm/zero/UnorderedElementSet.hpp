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
        this->container_.max_load_factor(1.0F);
    }

    ~UnorderedElementSet() override { this->releaseJournals(); }

    iterator begin() const noexcept { return this->container_.begin(); }
    iterator end() const noexcept { return this->container_.end(); }
    std::size_t size() const noexcept { return this->container_.size(); }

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
        auto const held = this->container_.find(element);
        if (held != this->container_.end()) {
            return {held, false};
        }
        auto const inserted = this->changing([&] {
            auto const position = this->container_.insert(element).first;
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
            auto const next = this->container_.erase(position);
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
                    first = this->container_.erase(first);
                    this->noteErased({}, held);
                }
            } else {
                this->container_.erase(first, last);
            }
        });
    }

    // Raw membership changes: no validity, model or proxy test and no bookkeeping, but announced
    // even when nothing changes.
    void basicAdd(ModelElement const& element) override {
        this->changing([&] {
            T handle = internal::handleTo<T>(internal::implOf(element));
            if (this->container_.insert(handle).second) {
                this->noteInserted({}, handle);
            }
        });
    }

    void basicRemove(ModelElement const& element) override {
        this->changing([&] {
            auto const held = this->container_.find(internal::handleTo<T>(internal::implOf(element)));
            if (held != this->container_.end()) {
                T const removed = *held;
                this->container_.erase(held);
                this->noteErased({}, removed);
            }
        });
    }

    bool resolveAdd(ModelElement const& element) override {
        T handle = internal::handleTo<T>(internal::implOf(element));
        bool const inserted = this->container_.insert(handle).second;
        if (inserted) {
            this->noteInserted({}, handle);
        }
        return inserted;
    }

    // The held elements in the set's order; proxies are not listed.
    std::vector<ModelElement> getAllValues() const override {
        std::vector<ModelElement> values;
        values.reserve(this->container_.size());
        for (T const& element : this->container_) {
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
    explicit WrapperInterface(UnorderedElementSet<T>& set) noexcept : set_(&set) {}

    unsigned long genericSize() const override { return set_->container_.size(); }

    void genericAdd(ModelElement const& element) override {
        if (!accept(element)) {
            return;
        }
        set_->insert(internal::handleTo<T>(internal::implOf(element)));
    }

    void genericRemove(ModelElement const& element) override {
        if (!accept(element)) {
            return;
        }
        T const handle = internal::handleTo<T>(internal::implOf(element));
        if (internal::isProxy(handle)) {
            set_->removeProxy(handle);
            return;
        }
        auto const held = set_->container_.find(handle);
        if (held != set_->container_.end()) {
            set_->erase(held);
        }
    }

    // Bookkeeping of every element, then the pending proxies go without any.
    void genericClear() override {
        set_->erase(set_->container_.begin(), set_->container_.end());
        set_->dropProxies();
    }

    // Unlike the keyed views, the basic clear of a set is its unannounced clear.
    void genericBasicClear() override { set_->basicClear(); }

    bool genericContains(ModelElement const& element) const override {
        if (!element || !internal::conformsTo<T>(internal::implOf(element))) {
            return false;
        }
        return set_->container_.find(internal::handleTo<T>(internal::implOf(element))) != set_->container_.end();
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

    UnorderedElementSet<T>* set_;
};

} // namespace qm::zero
