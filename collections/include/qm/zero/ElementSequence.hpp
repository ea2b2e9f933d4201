#pragma once

// The elements of an ordered feature, in the order the operations produce, optionally free of
// duplicates. Proxies stand inline in the slot of the element they stand for and are resolved in
// place when the slot is read.
//
// Positions and indexes are the caller's to keep inside the sequence; debug builds assert it.

#include "qm/zero/ReferenceCollection.hpp"
#include "qm/zero/SaturatedBloomFilter.hpp"
#include "qm/zero/SequenceIterator.hpp"
#include "qm/zero/TypedReferenceCollection.hpp"
#include "qm/zero/ValueTemplates.hpp"
#include "qm0/messages/CannotAddNonExistentObject.hpp"
#include "qm0/messages/CannotAddSecondObject.hpp"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace qm::zero {

template <class X>
class ElementSequence : public TypedReferenceCollection<X, std::vector<X>> {
    using Base = TypedReferenceCollection<X, std::vector<X>>;
    static_assert(sizeof(typename Base::Stored) <= sizeof(std::vector<X>), "the slots take no more room than a vector");

public:
    using iterator = internal::SequenceIterator<X, false>;
    class GenericSequence;

    ElementSequence(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner, bool unique,
                    meta::Property::Impl* property, meta::Property::Impl* opposite)
        : Base(owner, property, opposite), m_unique(unique) {}

    ~ElementSequence() override { this->releaseJournals(); }

    iterator begin() const noexcept { return iterator(this, this->m_container.data()); }
    iterator end() const noexcept { return iterator(this, this->m_container.data() + this->m_container.size()); }
    std::size_t size() const noexcept { return this->m_container.size(); }
    bool isUnique() const noexcept { return m_unique; }

    // Room for `count` slots, so that a run of push_backs (a builder's pending elements) does not
    // reallocate. Changes no slot and announces nothing; beyond max_size() it raises
    // std::length_error.
    void reserve(std::size_t count) { this->m_container.reserve(count); }

    // Whether the element is held. With a single-valued opposite the element's own opposite feature
    // answers and the vector is not read; a proxy is never reported as held.
    bool contains(X const& element) const {
        if (!element) {
            return false;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        if (internal::isProxy(impl)) {
            return false;
        }
        meta::Property::Impl* const opposite = this->oppositeImpl();
        if (opposite != nullptr && opposite->getUpper() == 1) {
            ModelElement const owner = internal::elementHandle(this->ownerImpl());
            meta::Property const oppositeHandle = internal::propertyHandle(opposite);
            Value const value =
                impl->getPropertyValue(oppositeHandle, ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS);
            value.checkCompatible<ModelElement>();
            return internal::implOf(value.getValue<ModelElement>()) == this->ownerImpl();
        }
        SaturatedBloomFilter const* const filter = this->kindPart();
        if (filter != nullptr && !filter->contains(internal::uuidOf(impl))) {
            return false;
        }
        return indexOfImpl(impl) != npos;
    }

    // Appends with bookkeeping; an invalid handle, and in a unique sequence an element already
    // held, change nothing.
    void push_back(X const& element) {
        if (!element) {
            return;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        this->checkCompatibleModel(impl);
        if (m_unique && contains(element)) {
            return;
        }
        this->changing([&] {
            this->basicAdd(internal::elementHandle(element));
            this->bookkeepEntering(impl);
        });
    }

    // Inserts before the position with bookkeeping and returns the element's position; a unique
    // sequence that already holds the element returns where it is.
    iterator insert(iterator const& position, X const& element) {
        assert(owns(position, true));
        if (!element) {
            return end();
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        this->checkCompatibleModel(impl);
        if (m_unique) {
            std::size_t const held = indexOfImpl(impl);
            if (held != npos) {
                return at(held);
            }
        }
        std::size_t const index = indexOf(position);
        this->changing([&] {
            this->prepareNote();
            this->m_container.insert(index, element);
            noteEntering(impl);
            this->noteInserted({index}, element);
            this->bookkeepEntering(impl);
            filterAdd(impl);
        });
        return at(index);
    }

    // Assigns the element to the position's slot, with bookkeeping for both elements.
    void replace(iterator const& position, X const& element) {
        assert(owns(position, false));
        X* const slot = position.slot();
        if (internal::isProxy(*slot)) {
            resolveInPlace(slot);
        }
        if (internal::implOf(*slot) == internal::implOf(element)) {
            return;
        }
        if (!element) {
            reportException(qm0::messages::CannotAddNonExistentObject());
        }
        if (m_unique && contains(element)) {
            reportException(qm0::messages::CannotAddSecondObject());
        }
        replaceAt(slot, element);
    }

    // Removes one slot with bookkeeping; returns the position of the element that followed.
    iterator erase(iterator const& position) {
        assert(owns(position, false));
        std::size_t const index = indexOf(position);
        this->changing([&] {
            bool const composite = this->isComposite();
            if (this->oppositeImpl() != nullptr || composite || this->kindPart() != nullptr) {
                X* const slot = this->m_container.data() + index;
                if (internal::isProxy(*slot)) {
                    resolveInPlace(slot);
                }
                X const held = *slot;
                leave(internal::implOf(held), composite);
            }
            eraseSlot(index);
        });
        return at(index);
    }

    // Removes the slots from first up to, not including, last; every element's bookkeeping runs
    // before the vector changes.
    void erase(iterator const& first, iterator const& last) {
        assert(owns(first, true) && owns(last, true) && first.slot() <= last.slot());
        std::size_t const from = indexOf(first);
        std::size_t const to = indexOf(last);
        this->changing([&] {
            bool const composite = this->isComposite();
            if (this->oppositeImpl() != nullptr || composite || this->kindPart() != nullptr) {
                for (std::size_t index = from; index < to; ++index) {
                    X* const slot = this->m_container.data() + index;
                    if (internal::isProxy(*slot)) {
                        resolveInPlace(slot);
                    }
                    X const held = *slot;
                    leave(internal::implOf(held), composite);
                }
            }
            if (!this->journaling()) {
                this->m_container.erase(this->m_container.begin() + static_cast<std::ptrdiff_t>(from),
                                       this->m_container.begin() + static_cast<std::ptrdiff_t>(to));
            } else if (from == 0 && to == this->m_container.size()) {
                typename Base::Stored erased;
                auto whole = this->roomForContents();
                erased.swap(this->m_container);
                this->noteContainerReplaced(std::move(whole), std::move(erased));
            } else {
                // The journal sees the slots go one by one from the front of the range.
                for (std::size_t index = from; index < to; ++index) {
                    eraseSlot(from);
                }
            }
        });
    }

    // Appends exactly what is given: no validity, model, uniqueness or proxy test, no bookkeeping.
    void basicAdd(ModelElement const& element) override {
        assert(internal::implOf(element) != nullptr);
        this->changing([&] {
            this->prepareNote();
            this->m_container.push_back(internal::handleTo<X>(internal::implOf(element)));
            this->noteInserted({this->m_container.size() - 1}, this->m_container.back());
            filterAdd(internal::implOf(element));
            noteEntering(internal::implOf(element));
        });
    }

    // Removes the first slot holding the element, compared as stored; no bookkeeping.
    void basicRemove(ModelElement const& element) override {
        ModelElement::Impl* const impl = internal::implOf(element);
        std::size_t const index = indexOfImpl(impl);
        if (index == npos) {
            return;
        }
        this->changing([&] {
            eraseSlot(index);
            filterRemove(impl);
        });
    }

    // Neither touches the other ends; a present filter follows the new contents.
    void basicClear() override {
        Base::basicClear();
        refillFilter();
    }

    void basicCopyValues(ReferenceCollection const& other) override {
        m_proxyFree = false;
        Base::basicCopyValues(other);
        refillFilter();
    }

    // The elements in order after resolution; proxies that stay unresolved are left out.
    std::vector<ModelElement> getAllValues() const override {
        std::vector<ModelElement> values;
        values.reserve(this->m_container.size());
        for (X& slot : this->m_container) {
            if (internal::isProxy(slot)) {
                resolveInPlace(&slot);
            }
            if (!internal::isProxy(slot)) {
                values.push_back(internal::elementHandle(slot));
            }
        }
        return values;
    }

    // Every slot as held, proxies included; nothing is resolved.
    std::vector<ModelElement> getAllValuesAndProxies() const override {
        std::vector<ModelElement> values;
        values.reserve(this->m_container.size());
        for (X const& slot : this->m_container) {
            values.push_back(internal::elementHandle(slot));
        }
        return values;
    }

    void resolveAll() override {
        for (X& slot : this->m_container) {
            if (internal::isProxy(slot)) {
                resolveInPlace(&slot);
            }
        }
    }

    // Only proxies into the owner's own model.
    void resolveLocal() override {
        for (X& slot : this->m_container) {
            if (!internal::isProxy(slot)) {
                continue;
            }
            auto const id = internal::implOf(slot)->getProxyId();
            if (id && !id->modelId) {
                resolveInPlace(&slot);
            }
        }
    }

    // The framework puts an element into the slot of the proxy that stood for it, untested; the
    // owner then takes the element, and the replaced proxy gets no call.
    void replaceProxy(ModelElement const& element, unsigned long index) override {
        assert(index < this->m_container.size());
        store(this->m_container.data() + index, internal::implOf(element));
        this->bookkeepEntering(internal::implOf(element));
    }

    // Whether a proxy slot stands for the element; the first match is resolved in place.
    bool basicContainsProxyTo(ModelElement const& element) override {
        if (this->ownerImpl() == nullptr) {
            return false;
        }
        for (X& slot : this->m_container) {
            if (!internal::isProxy(slot)) {
                continue;
            }
            ModelElement const resolved = this->peekResolveProxy(internal::elementHandle(slot));
            ModelElement::Impl* const impl = internal::implOf(resolved);
            if (impl == nullptr || impl->isProxy() || !internal::conformsTo<X>(impl) || impl != internal::implOf(element)) {
                continue;
            }
            store(&slot, impl);
            return true;
        }
        return false;
    }

    // The replacement behind `replace`, which has refused invalid and duplicate elements already.
    virtual void replaceAt(X* slot, X const& element) {
        assert(slot >= this->m_container.data() && slot < this->m_container.data() + this->m_container.size());
        ModelElement::Impl* const impl = internal::implOf(element);
        this->checkCompatibleModel(impl);
        // Bookkeeping may reach back into this sequence, so the slot is kept by index.
        std::size_t const index = static_cast<std::size_t>(slot - this->m_container.data());
        this->changing([&] {
            if (internal::isProxy(*slot)) {
                resolveInPlace(slot);
            }
            X const old = *slot;
            ModelElement::Impl* const oldImpl = internal::implOf(old);
            if (ModelElement::Impl* const owner = this->ownerImpl()) {
                if (meta::Property::Impl* const opposite = this->oppositeImpl()) {
                    ModelElement const ownerHandle = internal::elementHandle(owner);
                    meta::Property const oppositeHandle = internal::propertyHandle(opposite);
                    if (!internal::isProxy(impl)) {
                        impl->inverseAdd(ownerHandle, oppositeHandle);
                    }
                    if (!internal::isProxy(oldImpl)) {
                        oldImpl->inverseRemove(ownerHandle, oppositeHandle);
                    }
                } else if (this->isComposite()) {
                    owner->_setContainedByThis(impl, this->getCollectionProperty());
                    oldImpl->basicSetContainer(nullptr, meta::Property(), ModelElement::Impl::NO_INDEX);
                }
            }
            filterRemove(oldImpl);
            filterAdd(impl);
            noteEntering(impl);
            assert(index < this->m_container.size());
            this->noteAssigned({index}, this->m_container[index], element);
            this->m_container[index] = element;
        });
    }

    // Puts the element that the slot's proxy stands for into the slot, when it is live, not a proxy,
    // of class X and, for a plain reference with an opposite, already refers back to the owner. Announces
    // nothing; a failed resolution leaves the proxy for the next read.
    void resolveInPlace(X* slot) const {
        ModelElement resolved = this->resolveProxy(internal::elementHandle(*slot));
        // The framework resolves by identity only; an element of a foreign class would sit in a
        // slot typed X.
        if (!resolved || internal::isProxy(internal::implOf(resolved)) || !internal::conformsTo<X>(internal::implOf(resolved))) {
            return;
        }
        meta::Property::Impl* const opposite = this->oppositeImpl();
        if (opposite != nullptr && !this->isComposite()) {
            ModelElement::Impl* const owner = this->ownerImpl();
            if (owner == nullptr ||
                !owner->_inverseContainsThis(internal::implOf(resolved), internal::propertyHandle(opposite))) {
                return;
            }
        }
        store(slot, internal::implOf(resolved));
    }

protected:
    ElementSequence* newOwnerless() const override {
        return new ElementSequence(ModelElement::CollectionPrivateTag(), nullptr, m_unique, this->getCollectionProperty().getImpl(),
                                   this->oppositeImpl());
    }

    void contentsRestored() override {
        m_proxyFree = false;
        refillFilter();
    }

    GenericCollectionInterface* makeGenericInterface() override { return new GenericSequence(*this); }

    // Starts a filter of the held elements' UUIDs that contains() consults before its scan.
    // Nothing in this system asks for one.
    void enableFilter() {
        this->madeKindPart();
        refillFilter();
    }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    iterator at(std::size_t index) const noexcept { return iterator(this, this->m_container.data() + index); }

    std::size_t indexOf(iterator const& position) const noexcept {
        return static_cast<std::size_t>(position.slot() - this->m_container.data());
    }

    // A position of this sequence, the end allowed when `endAllowed`.
    bool owns(iterator const& position, bool endAllowed) const noexcept {
        X const* const first = this->m_container.data();
        X const* const last = first + this->m_container.size();
        return position.sequence() == this && position.slot() >= first &&
               (endAllowed ? position.slot() <= last : position.slot() < last);
    }

    // Handles are one pointer: a slot holds the element when its bytes are those of a handle to
    // it, so the scan reads neither the elements nor the handles' accessors. Slots are tested
    // eight to a branch: with one branch a slot the loop ran at a slot a cycle, about half the
    // speed at which memory delivers them.
    std::size_t indexOfImpl(ModelElement::Impl* impl) const noexcept {
        static_assert(sizeof(X) == sizeof(std::uintptr_t), "element handles hold one pointer");
        X const probe = internal::handleTo<X>(impl);
        std::uintptr_t wanted = 0;
        std::memcpy(&wanted, static_cast<void const*>(&probe), sizeof wanted);
        auto const* const bytes = reinterpret_cast<unsigned char const*>(this->m_container.data());
        std::size_t const count = this->m_container.size();
        auto const held = [bytes](std::size_t index) noexcept {
            std::uintptr_t word = 0;
            std::memcpy(&word, bytes + index * sizeof word, sizeof word);
            return word;
        };
        constexpr std::size_t block = 8;
        std::size_t index = 0;
        for (; index + block <= count; index += block) {
            bool found = false;
            for (std::size_t offset = 0; offset < block; ++offset) {
                found |= held(index + offset) == wanted;
            }
            if (found) {
                break;
            }
        }
        for (; index < count; ++index) {
            if (held(index) == wanted) {
                return index;
            }
        }
        return npos;
    }

    // As bookkeepLeaving: an undo copy (no owner) leaves the live elements' ends alone.
    void leave(ModelElement::Impl* element, bool composite) {
        if (ModelElement::Impl* const owner = this->ownerImpl()) {
            if (this->oppositeImpl() != nullptr) {
                element->inverseRemove(internal::elementHandle(owner), internal::propertyHandle(this->oppositeImpl()));
            } else if (composite) {
                element->basicSetContainer(nullptr, meta::Property(), ModelElement::Impl::NO_INDEX);
            }
        }
        filterRemove(element);
    }

    // A present filter holds the UUID of every handle in a slot, proxies included, once per slot:
    // each handle that enters a slot adds its UUID and each that leaves removes it, so the filter
    // never hides a held element (a counting filter that lost a UUID would).
    void filterAdd(ModelElement::Impl* element) const noexcept {
        SaturatedBloomFilter* const filter = this->kindPart();
        if (filter != nullptr && element != nullptr) {
            filter->add(internal::uuidOf(element));
        }
    }

    void filterRemove(ModelElement::Impl* element) const noexcept {
        SaturatedBloomFilter* const filter = this->kindPart();
        if (filter != nullptr && element != nullptr) {
            filter->remove(internal::uuidOf(element));
        }
    }

    void refillFilter() const {
        if (SaturatedBloomFilter* const filter = this->kindPart()) {
            *filter = SaturatedBloomFilter();
            for (X const& slot : this->m_container) {
                filterAdd(internal::implOf(slot));
            }
        }
    }

    // Removes the slot, with its journal entry.
    void eraseSlot(std::size_t index) {
        if (this->journaling()) {
            this->noteErased({index}, this->m_container[index]);
        }
        this->m_container.erase(index);
    }

    // Puts a handle to the element into the slot without announcing it.
    void store(X* slot, ModelElement::Impl* element) const {
        noteEntering(element);
        X stored = internal::handleTo<X>(element);
        this->noteAssigned({static_cast<std::size_t>(slot - this->m_container.data())}, *slot, stored);
        filterRemove(internal::implOf(*slot));
        *slot = std::move(stored);
        filterAdd(element);
    }

    friend class GenericSequence;

    // Whether a proxy can enter a slot. Removal never brings one in; restored or copied contents
    // may, and so the flag is cleared there without a look.
    void noteEntering(ModelElement::Impl* element) const noexcept {
        if (internal::isProxy(element)) {
            m_proxyFree = false;
        }
    }

    // True when no slot holds a proxy: then a slot stands for an element only by holding it, and
    // a search compares the handles as stored. Finding out reads every slot once, after contents
    // came back by undo or copy (or for a sequence that never looked); entering handles keep it.
    bool holdsNoProxy() const noexcept {
        if (!m_proxyFree) {
            m_proxyFree = true;
            for (X const& slot : this->m_container) {
                if (internal::isProxy(slot)) {
                    m_proxyFree = false;
                    break;
                }
            }
        }
        return m_proxyFree;
    }

    bool m_unique;
    mutable bool m_proxyFree = false;
    // The filter (the kind's seldom part) is never made in this system; honoured when present.
};

namespace internal {

template <class X>
void SequenceIterator<X, false>::resolve() const {
    if (isProxy(*m_slot)) {
        m_sequence->resolveInPlace(m_slot);
    }
}

} // namespace internal

// The untyped view of a sequence: the element's class is tested, positions are indexes from the
// front.
template <class X>
class ElementSequence<X>::GenericSequence : public GenericSequenceInterface {
public:
    explicit GenericSequence(ElementSequence& sequence) noexcept : m_sequence(&sequence) {}

    unsigned long genericSize() const override { return m_sequence->m_container.size(); }

    void genericAdd(ModelElement const& element) override {
        if (!accept(element)) {
            return;
        }
        m_sequence->push_back(internal::handleTo<X>(internal::implOf(element)));
    }

    // Puts the element at the index: a new element is inserted there; one that a unique sequence
    // holds elsewhere changes places with the element at the index.
    void genericEnsureAt(ModelElement const& element, unsigned long index) override {
        if (!accept(element)) {
            return;
        }
        assert(index <= m_sequence->m_container.size());
        iterator const placed = m_sequence->insert(m_sequence->at(index), internal::handleTo<X>(internal::implOf(element)));
        assert(index < m_sequence->m_container.size());
        m_sequence->changing([&] {
            std::size_t const from = static_cast<std::size_t>(placed.slot() - m_sequence->m_container.data());
            m_sequence->noteAssigned({from}, m_sequence->m_container[from], m_sequence->m_container[index]);
            m_sequence->noteAssigned({index}, m_sequence->m_container[index], m_sequence->m_container[from]);
            std::swap(m_sequence->m_container[from], m_sequence->m_container[index]);
        });
    }

    // Removes the first slot holding the element. A proxy slot matches when it resolves to the
    // element, so while proxies are held the search resolves each one it passes; without them it
    // compares handles and reads no element.
    void genericRemove(ModelElement const& element) override {
        if (!accept(element)) {
            return;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        if (m_sequence->holdsNoProxy()) {
            std::size_t const index = m_sequence->indexOfImpl(impl);
            if (index != npos) {
                m_sequence->erase(m_sequence->at(index));
            }
            return;
        }
        for (iterator position = m_sequence->begin(); position != m_sequence->end(); ++position) {
            if (internal::implOf(*position.operator->()) == impl) {
                m_sequence->erase(position);
                return;
            }
        }
    }

    void genericClear() override { m_sequence->erase(m_sequence->begin(), m_sequence->end()); }

    void genericBasicClear() override { m_sequence->basicClear(); }

    bool genericContains(ModelElement const& element) const override {
        if (!element || !internal::conformsTo<X>(internal::implOf(element))) {
            return false;
        }
        return m_sequence->contains(internal::handleTo<X>(internal::implOf(element)));
    }

    ModelElement genericAt(unsigned long index) override {
        assert(index < m_sequence->m_container.size());
        return internal::elementHandle(*m_sequence->at(index));
    }

    void genericInsert(ModelElement const& element, unsigned long index) override {
        if (!accept(element)) {
            return;
        }
        assert(index <= m_sequence->m_container.size());
        m_sequence->insert(m_sequence->at(index), internal::handleTo<X>(internal::implOf(element)));
    }

    void genericReplace(ModelElement const& element, unsigned long index) override {
        if (!accept(element)) {
            return;
        }
        assert(index < m_sequence->m_container.size());
        m_sequence->replace(m_sequence->at(index), internal::handleTo<X>(internal::implOf(element)));
    }

    void genericRemoveAt(unsigned long index) override {
        assert(index < m_sequence->m_container.size());
        m_sequence->erase(m_sequence->at(index));
    }

    // A plain scan that resolves nothing: a proxy matches only itself.
    std::int32_t genericIndexOf(ModelElement const& element) const override {
        if (!element || !internal::conformsTo<X>(internal::implOf(element))) {
            return -1;
        }
        std::size_t const index = m_sequence->indexOfImpl(internal::implOf(element));
        return index == npos ? -1 : static_cast<std::int32_t>(index);
    }

private:
    // Ignores an invalid element and refuses one of a foreign class.
    static bool accept(ModelElement const& element) {
        if (!element) {
            return false;
        }
        if (!internal::conformsTo<X>(internal::implOf(element))) {
            internal::refuseIncompatibleClass<X>(internal::implOf(element));
        }
        return true;
    }

    ElementSequence* m_sequence;
};

} // namespace qm::zero
