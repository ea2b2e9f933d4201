/*
 * Turns each operation on an element into a walk over the row table of its class or a search in
 * it, with the row's kind choosing the branch at compile time. An operation on one property or
 * index acts on the matching row and hands whatever it did not deal with to Base, while an
 * operation on the whole element treats its own rows first and then calls Base. For undo,
 * copyValue puts a feature's value into the record that createStorage made, revertUnchanged drops
 * the change bits of features that came back to it, getOldValue reads it and copyStateFromStorage
 * writes it back. Code that needs a collection to exist asks collectionOf, and code for which a
 * missing one means no work asks existingCollection.
 */
#pragma once

// Bodies of ElementBase and StorageBase. Included by the source of each class, after its Features
// are defined, and instantiated there once:
//     template class internal::ElementBase<X::Impl, Super::Impl>;
//     template class internal::StorageBase<X::Impl, Super::Impl::Storage>;

#include "corvane/analysis/internal/CollectionSlots.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <atomic>

namespace corvane::analysis::internal {

using qm::zero::Value;

// Tags are told apart by address, not by content, so a tag has to be handed on by reference all
// the way: a copy of NO_PROXY_RESOLVE would have another address and count as a tag that resolves.
inline bool resolves(qm::zero::ModelElement::Impl::ReflectionPrivateTag const& tag) {
    using Tag = qm::zero::ModelElement::Impl::ReflectionPrivateTag;
    return &tag != &Tag::IN_MEMORY_ONLY && &tag != &Tag::NO_PROXY_RESOLVE;
}

// --- identity ---

template <class Self, class Base>
meta::Class ElementBase<Self, Base>::getMetaClass() const {
    return Self::Handle::metaClass();
}

template <class Self, class Base>
void ElementBase<Self, Base>::markDeleting() noexcept {
    // Overwrites the count instead of adjusting it, so the former number is lost and the call
    // belongs in a destructor only. A destructor's body runs before its members are destroyed, so
    // the mark is in place when the first field goes, and the fence keeps the later memory
    // operations behind this store.
    this->m_refCount = qm::zero::ElementImpl::REFCOUNT_DELETING;
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

// Collections are left to collectionOf: most elements never hold anything in most of theirs.
template <class Self, class Base>
void ElementBase<Self, Base>::constructFields() {
    forEachRow<TableOf<Self>>([this]<class Row>() {
        if constexpr (Row::kind == Kind::ATTRIBUTE) {
            self().*Row::field = Row::initial();
        } else if constexpr (Row::kind == Kind::VALUES) {
            // Unlike a collection, a plain value sequence is made at once: copyValue and
            // revertUnchanged dereference the pointer without testing it.
            self().*Row::field = std::make_unique<typename Row::Type>(qm::zero::ModelElement::CollectionPrivateTag(),
                                                                      &self(), Row::property().getImpl());
        }
    });
}

// --- reflection ---

template <class Self>
using DerivedRowsOf = typename DerivedTableOf<Self>::type;

// Derived features are asked first, then the table, then the superclass. A row that matches
// settles the answer even when it is false, so Base is asked only about properties that neither
// table holds.
template <class Self, class Base>
bool ElementBase<Self, Base>::hasPropertyValue(meta::Property const& property, Tag const& tag) const {
    bool answer = false;
    if (onRowOf<DerivedRowsOf<Self>>(property, [&]<class Row>() {
            // A derived row without a test of its own has a null constant here, which cannot be
            // called, so its getter runs and the handle it gives is tested. The choice is made on
            // the type because the other branch would not compile for such a row.
            if constexpr (std::is_same_v<std::remove_cv_t<decltype(Row::has)>, std::nullptr_t>) {
                answer = static_cast<bool>((self().*Row::getter)());
            } else {
                answer = (self().*Row::has)();
            }
        })) {
        return answer;
    }
    if (onRowOf<TableOf<Self>>(property, [&]<class Row>() {
            if constexpr (Row::kind == Kind::ATTRIBUTE) {
                // A host-array attribute has a value only while it holds an array.
                if constexpr (std::is_pointer_v<typename Row::Type> || isHostArrayField<typename Row::Type>) {
                    answer = valueOfField(self().*Row::field) != nullptr;
                } else {
                    // A plain attribute counts as having a value even at its default: a number
                    // still at 0 answers true.
                    answer = true;
                }
            } else if constexpr (isHandle<Row>) {
                answer = static_cast<bool>(self().*Row::field);
            } else if constexpr (Row::kind == Kind::CONTAINER) {
                answer = static_cast<bool>(containerOf<Row>(self()));
            } else if constexpr (Row::kind == Kind::VALUES) {
                answer = self().*Row::field && !(self().*Row::field)->empty();
            } else {
                answer = hasElements<Row>(self());
            }
        })) {
        return answer;
    }
    return Base::hasPropertyValue(property, tag);
}

// Looks in the same order as hasPropertyValue. The tag matters only for references and
// collections; attributes, containers and plain values give the same answer for every tag.
template <class Self, class Base>
Value ElementBase<Self, Base>::getPropertyValue(meta::Property const& property, Tag const& tag) const {
    Value answer;
    // A derived element feature: the element the getter gives, typed by its own class.
    if (onRowOf<DerivedRowsOf<Self>>(property, [&]<class Row>() {
            answer = Value::createElementValue<typename Row::Type>(property, (self().*Row::getter)());
        })) {
        return answer;
    }
    if (onRowOf<TableOf<Self>>(property, [&]<class Row>() {
            if constexpr (Row::kind == Kind::ATTRIBUTE) {
                answer = Value::createPrimitiveValue<ValueTypeOfField<typename Row::Type>>(property->getType(),
                                                                                      valueOfField(self().*Row::field));
            } else if constexpr (isHandle<Row>) {
                // Without resolution the field is handed out as it stands, which may be a proxy.
                answer = Value::createElementValue<typename Row::Type>(
                    property, resolves(tag) ? resolvedReference<Row>(self()) : self().*Row::field);
            } else if constexpr (Row::kind == Kind::CONTAINER) {
                answer = Value::createElementValue<typename Row::Type>(property, containerOf<Row>(self()));
            } else if constexpr (Row::kind == Kind::VALUES) {
                // The live sequence for any tag: plain values have nothing to resolve.
                answer = Value(qm::zero::ValueMeta(property),
                               static_cast<qm::zero::AbstractOwnedCollection*>((self().*Row::field).get()));
            } else {
                // Sequences too: reflection resolves them although their getter does not.
                auto& collection = collectionOf<Row>(self());
                if (resolves(tag)) {
                    collection.resolveAll();
                }
                // The value is built on the address of the live collection, so there has to be
                // one: reading a feature that was never used makes its collection, although this
                // method is const.
                answer = Value(qm::zero::ValueMeta(property), static_cast<qm::zero::AbstractOwnedCollection*>(&collection));
            }
        })) {
        return answer;
    }
    return Base::getPropertyValue(property, tag);
}

template <class Self, class Base>
void ElementBase<Self, Base>::setPropertyValue(meta::Property const& property, Value const& value, Tag const& tag) {
    bool handled = onRowOf<DerivedRowsOf<Self>>(
        property, [&]<class Row>() { (self().*Row::setter)(value.getValue<typename Row::Type>()); });
    // The result of this search is ignored on purpose of the flag: a collection row matches but
    // leaves handled false, so the call still goes on to Base, as it does for a property found in
    // neither table.
    onRowOf<TableOf<Self>>(property, [&]<class Row>() {
        if constexpr (Row::kind == Kind::ATTRIBUTE) {
            using T = typename Row::Type;
            // A row that names a setter of its own goes through it, so whatever that setter does
            // besides storing also happens for a reflective write. Other rows convert the value to
            // the field's type and use the common setter.
            if constexpr (Row::setter != nullptr) {
                (self().*Row::setter)(value.getValue<ValueTypeOfField<T>>());
            } else {
                setAttribute<Row>(self(), fieldFromValue<T>(value.getValue<ValueTypeOfField<T>>()));
            }
            handled = true;
        } else if constexpr (isHandle<Row>) {
            using H = typename Row::Type;
            H const handle = value.getValue<H>();
            // Without resolution, a stored proxy gives way silently to a real element, so that the
            // setter's comparison neither resolves it nor updates its far end.
            H& stored = self().*Row::field;
            // All the conditions are needed: a null or another proxy as the new value leaves the
            // stored proxy alone, and the setter then meets it as it would with a resolving tag.
            if (!resolves(tag) && handle && !handle->isProxy() && stored && stored->isProxy()) {
                stored = H();
            }
            if constexpr (Row::kind == Kind::REFERENCE) {
                setReference<Row>(self(), handle);
            } else {
                setContainment<Row>(self(), handle);
            }
            handled = true;
        } else if constexpr (Row::kind == Kind::CONTAINER) {
            value.checkCompatible<typename Row::Type>();
            setContainer<Row>(self(), value.getValue<typename Row::Type>());
            handled = true;
        }
        // Collections change through their own operations: the superclass and the framework.
    });
    if (!handled) {
        Base::setPropertyValue(property, value, tag);
    }
}

template <class Self, class Base>
meta::Property ElementBase<Self, Base>::getPropertyByIndex(unsigned long index) const {
    meta::Property answer;
    if (onRowAt<TableOf<Self>>(index, [&]<class Row>() { answer = Row::property(); })) {
        return answer;
    }
    return Base::getPropertyByIndex(index);
}

// --- far ends ---

template <class Self, class Base>
void ElementBase<Self, Base>::inverseAdd(qm::zero::ModelElement const& element, meta::Property const& property) {
    // Changes this element's side of a link that starts at the other end. The element passed in is
    // not called back from here; the only far end this level calls itself is a partner that gets
    // displaced.
    if (onRowOf<TableOf<Self>>(property, [&]<class Row>() {
            if constexpr (Row::kind == Kind::COLLECTION) {
                // The collection announces its own index before it changes, as inverseRemove's does.
                self()._basicAdd(&collectionOf<Row>(self()), element);
            } else if constexpr (Row::kind == Kind::CONTAINER) {
                // Announced while the old container is still in place. The element then leaves
                // that container before it gets the new one, because it can have only one at a
                // time.
                self().notifyModifying(Row::index);
                if (!self().isTopLevel()) {
                    self().makeUncontained();
                }
                self().basicSetContainer(element.getImpl(), Row::oppositeProperty(), Row::index);
            } else if constexpr (isHandle<Row>) {
                using H = typename Row::Type;
                self().notifyModifying(Row::index);
                if constexpr (hasOpposite<Row>) {
                    // The old far end lets go of this element first.
                    H const old = self().*Row::field;
                    // Example: this element is linked to B and C now links itself to it. B is told
                    // to let go, then the field takes C. If the field already holds the incoming
                    // element the step is skipped, or the very link being made would be taken
                    // down.
                    if (old.getImpl() != element.getImpl()) {
                        self()._inverseRemoveThis(old, Row::oppositeProperty());
                    }
                }
                basicSet<Row>(self(), handleOf<H>(element.getImpl()));
            }
        })) {
        return;
    }
    Base::inverseAdd(element, property);
}

template <class Self, class Base>
void ElementBase<Self, Base>::inverseRemove(qm::zero::ModelElement const& element, meta::Property const& property) {
    // For a container or a single reference the element passed in is not compared with what is
    // stored: the slot is emptied whatever it holds, so the call is right only from the current
    // partner.
    if (onRowOf<TableOf<Self>>(property, [&]<class Row>() {
            if constexpr (Row::kind == Kind::COLLECTION) {
                // A collection that was never made holds nothing to remove. The row still counts
                // as found, so Base is not asked.
                if (auto* collection = existingCollection<Row>(self())) {
                    self()._basicRemove(collection, element);
                }
            } else if constexpr (Row::kind == Kind::CONTAINER) {
                self().notifyModifying(Row::index);
                self().basicSetContainer(nullptr, Row::oppositeProperty(), Row::index);
            } else if constexpr (isHandle<Row>) {
                self().notifyModifying(Row::index);
                basicSet<Row>(self(), typename Row::Type());
            }
        })) {
        return;
    }
    Base::inverseRemove(element, property);
}

// Keeps two flags because false is a real answer: once a collection or reference row has matched,
// Base is not asked, whatever the result. Rows of other kinds leave answered false and go on to
// Base.
template <class Self, class Base>
bool ElementBase<Self, Base>::inverseContainsProxyTo(qm::zero::ModelElement const& element,
                                                     meta::Property const& property) const {
    bool answered = false;
    bool answer = false;
    onRowOf<TableOf<Self>>(property, [&]<class Row>() {
        if constexpr (Row::kind == Kind::COLLECTION) {
            auto* collection = existingCollection<Row>(self());
            answer = collection != nullptr && self()._basicContainsProxyTo(collection, element);
            answered = true;
        } else if constexpr (Row::kind == Kind::REFERENCE) {
            using H = typename Row::Type;
            H& stored = fieldOf<Row>(self());
            answered = true;
            if (stored.getImpl() == element.getImpl()) {
                // Two nulls compare equal but are no link, so a null element against an empty
                // field gives false.
                answer = stored.getImpl() != nullptr;
            } else if (stored && stored->isProxy() &&
                       self().getModelImpl()->peekResolveProxy(&self(), stored).getImpl() == element.getImpl() &&
                       element.getImpl() != nullptr) {
                // The proxy stands for this very element, so the field takes the real one in its
                // place. This is a write from a const method, made straight to the field without
                // an announcement.
                stored = handleOf<H>(element.getImpl());
                answer = true;
            }
        }
    });
    return answered ? answer : Base::inverseContainsProxyTo(element, property);
}

template <class Self, class Base>
void ElementBase<Self, Base>::disassociateIncoming() {
    // Collections first: a paired one lets every element's far end go, a plain one is emptied.
    forEachRow<TableOf<Self>>([this]<class Row>() {
        if constexpr (Row::kind == Kind::COLLECTION) {
            auto* const existing = existingCollection<Row>(self());
            // Composite collections are left to doDestroy, which destroys their children. The
            // return leaves only this row's lambda; the walk goes on with the next row.
            if (existing == nullptr || existing->isComposite()) {
                return;
            }
            auto& collection = *existing;
            if constexpr (hasOpposite<Row>) {
                // The far ends let go while the collection still lists them; after the clear there
                // would be nothing left to walk.
                for (qm::zero::ModelElement const& element : collection.getAllValues()) {
                    self()._inverseRemoveThis(element, Row::oppositeProperty());
                }
                self()._basicClear(&collection);
            } else {
                collection.erase(collection.begin(), collection.end());
                // Not every collection type has dropProxies; the requires test lets those without
                // it compile and skip the step.
                if constexpr (requires { collection.dropProxies(); }) {
                    collection.dropProxies();
                }
            }
        }
    });
    // Then the single references, through their full setters.
    forEachRow<TableOf<Self>>([this]<class Row>() {
        if constexpr (Row::kind == Kind::REFERENCE) {
            setReference<Row>(self(), typename Row::Type());
        }
    });
    Base::disassociateIncoming();
}

// Cuts the element's non-composite links. With convert true, far ends in other models get a proxy
// in its place; with convert false, the links are dropped on this side and no far end is told
// here.
template <class Self, class Base>
void ElementBase<Self, Base>::convertReferencesToProxies(bool convert, boost::optional<qm::zero::ProxyId>& proxyId) {
    // A target in the same model is passed over, as are null, dead and proxy targets: only a live,
    // real element in another model has a far end to convert.
    auto convertible = [this](ElementImpl* target) {
        return target != nullptr && target->isAlive() && !target->isProxy() && target->getModelImpl() != self().getModelImpl();
    };
    // The id is worked out when the first far end needs it and kept in the caller's optional, so
    // the remaining rows and the superclass levels use the same one. If nothing is converted, it
    // is not asked for.
    auto idOnce = [&]() -> qm::zero::ProxyId const& {
        if (!proxyId) {
            proxyId = self()._getPersistentProxyId();
        }
        return *proxyId;
    };
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (Row::kind == Kind::COLLECTION) {
            auto* const existing = existingCollection<Row>(self());
            if (existing == nullptr || existing->isComposite()) {
                return;
            }
            auto& collection = *existing;
            if constexpr (hasOpposite<Row>) {
                if (convert) {
                    for (qm::zero::ModelElement const& element : collection.getAllValues()) {
                        if (convertible(element.getImpl())) {
                            self()._convertToProxy(element, Row::oppositeProperty(), idOnce());
                        }
                    }
                }
            }
            self()._basicClear(&collection);
        }
    });
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (Row::kind == Kind::REFERENCE) {
            auto& stored = self().*Row::field;
            if constexpr (hasOpposite<Row>) {
                if (convert && convertible(stored.getImpl())) {
                    self()._convertToProxy(qm::zero::ModelElement(stored.getImpl()), Row::oppositeProperty(), idOnce());
                }
            }
            // Written directly and not through setReference, which would turn to the far end that
            // has just been given its proxy.
            stored = typename Row::Type();
        }
    });
    Base::convertReferencesToProxies(convert, proxyId);
}

// Empties this side only: no far end is told here, and contained children are let go, not
// destroyed. Attributes and plain values keep what they hold.
template <class Self, class Base>
void ElementBase<Self, Base>::basicDisassociateAll() {
    forEachRow<TableOf<Self>>([this]<class Row>() {
        if constexpr (isHandle<Row>) {
            basicSet<Row>(self(), typename Row::Type());
        } else if constexpr (Row::kind == Kind::CONTAINER) {
            self().basicSetContainer(nullptr, Row::oppositeProperty(), Row::index);
        } else if constexpr (Row::kind == Kind::COLLECTION) {
            if (auto* collection = existingCollection<Row>(self())) {
                self()._basicClear(collection);
            }
        }
    });
    Base::basicDisassociateAll();
}

// --- destruction ---

template <class Self, class Base>
void ElementBase<Self, Base>::doDestroy(bool first, bool second) {
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (Row::kind == Kind::CONTAINMENT) {
            // A handle of its own, not a reference to the field, holds the child through its
            // destruction even if the field is changed on the way.
            typename Row::Type const child = self().*Row::field;
            if (child) {
                self().notifyModifying(Row::index);
                child->destroyRecursively(first, false, second);
                basicSet<Row>(self(), typename Row::Type());
            }
        } else if constexpr (Row::kind == Kind::COLLECTION) {
            auto* const existing = existingCollection<Row>(self());
            if (existing == nullptr || !existing->isComposite()) {
                return;
            }
            auto& collection = *existing;
            // Proxies among the children are not destroyed, since the real element is not at hand,
            // but the clear below removes them along with the rest.
            for (qm::zero::ModelElement const& child : collection.getAllValuesAndProxies()) {
                if (child.getImpl() != nullptr && !child->isProxy()) {
                    child->destroyRecursively(first, false, second);
                }
            }
            self()._basicClear(&collection);
        }
    });
    Base::doDestroy(first, second);
}

template <class Self, class Base>
void ElementBase<Self, Base>::invalidate() {
    // Without a hook the whole walk is skipped, so unused collections are not made just to be
    // reported.
    if (qm::zero::ElementImpl::m_callback != nullptr) {
        // The hook hears of every collection of the element, so one nobody used is made for it.
        forEachRow<TableOf<Self>>([this]<class Row>() {
            if constexpr (Row::kind == Kind::COLLECTION) {
                qm::zero::ElementImpl::m_callback(&self(), &collectionOf<Row>(self()));
            } else if constexpr (Row::kind == Kind::VALUES) {
                qm::zero::ElementImpl::m_callback(&self(), (self().*Row::field).get());
            }
        });
    }
    Base::invalidate();
}

// --- undo ---

template <class Self, class Base>
qm::zero::ModelElement::Impl::Changes* ElementBase<Self, Base>::createChanges() const {
    // The framework reads the count as the highest feature index.
    return new qm::zero::ModelElement::Impl::Changes(self().getUUID(), self().getModel(), self().getMetaClass(),
                                                     Self::FEATURE_COUNT - 1);
}

template <class Self, class Base>
qm::zero::ModelElement::Impl::Storage* ElementBase<Self, Base>::createStorage() const {
    // Takes the count itself, where createChanges passes the highest index: with indexes up to 11,
    // FEATURE_COUNT is 12, the storage gets 12 and the changes get 11.
    return new typename Self::Storage(self().getUUID(), self().getModel(), self().getMetaClass(), Self::FEATURE_COUNT);
}

// The cast checks nothing, so the record must come from createStorage of this class or of a
// subclass. Storage classes derive from each other as the elements do, which lets every level see
// its own part of one record.
template <class Self>
typename Self::Storage& storageOf(qm::zero::ModelElement::Impl::Storage* storage) {
    return static_cast<typename Self::Storage&>(*storage);
}

template <class Self, class Base>
void ElementBase<Self, Base>::copyValue(qm::zero::ModelElement::Impl::Storage* storage, unsigned long index) const {
    if (onRowAt<TableOf<Self>>(index, [&]<class Row>() {
            auto& saved = storageOf<Self>(storage);
            if constexpr (isSingle<Row>) {
                // The raw field is copied without resolving, so a stored proxy is saved as that
                // proxy.
                saved.*Row::saved = self().*Row::field;
            } else if constexpr (Row::kind == Kind::CONTAINER) {
                // Container rows have no slot of their own: the record keeps one old container
                // together with the feature that held the element, and getOldValue works out from
                // that feature which row it belongs to.
                storage->setOldContainer(self().container(), self().containmentFeature());
            } else if constexpr (Row::kind == Kind::VALUES) {
                (saved.*Row::saved).save(*(self().*Row::field));
            } else {
                // The saved slot follows the live collection's later edits, so the collection has
                // to exist now, even if it is still empty.
                saveCollection(collectionOf<Row>(self()), saved.*Row::saved);
            }
        })) {
        return;
    }
    Base::copyValue(storage, index);
}

template <class Self, class Base>
void ElementBase<Self, Base>::copyStateFromStorage(qm::zero::ModelElement::Impl::Storage* storage) {
    auto& saved = storageOf<Self>(storage);
    // Single-valued features first, then collections; containers come back through the framework.
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (isSingle<Row>) {
            // The bit must be tested: a feature that was not saved has nothing meaningful in its
            // slot, and copying it would overwrite a good live value. The field is written
            // directly, so no setter runs and no far end is updated from here.
            if (saved.isChanged(Row::index)) {
                self().*Row::field = saved.*Row::saved;
            }
        }
    });
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (Row::kind == Kind::COLLECTION) {
            if (saved.isChanged(Row::index)) {
                restoreCollection(saved.*Row::saved);
            }
        } else if constexpr (Row::kind == Kind::VALUES) {
            if (saved.isChanged(Row::index)) {
                (saved.*Row::saved).restore();
            }
        }
    });
    Base::copyStateFromStorage(storage);
}

// Clears the change bit of each feature that ended where it began. Example: an attribute goes from
// 5 to 7 and back to 5; the saved 5 equals the live 5, and it no longer counts as changed.
template <class Self, class BaseStorage>
void StorageBase<Self, BaseStorage>::revertUnchanged(qm::zero::ModelElement::Impl& element) {
    auto& live = static_cast<Self&>(element);
    auto& saved = static_cast<typename Self::Storage&>(*this);
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if (!this->isChanged(Row::index)) {
            return;
        }
        // Stays false for a container row, which has no branch below, so a changed container keeps
        // its bit at this level.
        bool same = false;
        if constexpr (Row::kind == Kind::ATTRIBUTE) {
            same = sameValue(saved.*Row::saved, live.*Row::field);
        } else if constexpr (isHandle<Row>) {
            // Compares identity and resolves nothing: a saved proxy and the real element it stands
            // for count as different.
            same = (saved.*Row::saved).getImpl() == (live.*Row::field).getImpl();
        } else if constexpr (Row::kind == Kind::COLLECTION) {
            auto const* collection = existingCollection<Row>(live);
            same = collection == nullptr || unchangedCollection(*collection, saved.*Row::saved);
        } else if constexpr (Row::kind == Kind::VALUES) {
            // A saved sequence keeps its bit whatever it holds: only empty and empty again is unchanged.
            same = (saved.*Row::saved).unchanged(*(live.*Row::field));
        }
        if (same) {
            this->clearChanged(Row::index);
        }
    });
    BaseStorage::revertUnchanged(element);
}

// The tag is only passed on to the superclass: this level returns old references as they were
// saved, proxies included.
template <class Self, class BaseStorage>
Value StorageBase<Self, BaseStorage>::getOldValue(meta::Property const& property, Tag const& tag) const {
    Value answer;
    bool answered = false;
    auto const& saved = static_cast<typename Self::Storage const&>(*this);
    onRowOf<TableOf<Self>>(property, [&]<class Row>() {
        // The row was found but its feature did not change, so answered stays false and the
        // question goes on to BaseStorage.
        if (!this->isChanged(Row::index)) {
            return;
        }
        answered = true;
        if constexpr (Row::kind == Kind::ATTRIBUTE) {
            answer = Value::createPrimitiveValue<ValueTypeOfField<typename Row::Type>>(property->getType(),
                                                                                  valueOfField(saved.*Row::saved));
        } else if constexpr (isHandle<Row>) {
            answer = Value::createElementValue<typename Row::Type>(property, saved.*Row::saved);
        } else if constexpr (Row::kind == Kind::CONTAINER) {
            using Owner = typename Row::Type;
            // An element can have several container rows but only one old container. If it was
            // held through another feature than this row's opposite, the old value of this row is
            // a null owner, not the container of the other row.
            bool const fromOwner = this->getOldContainmentFeature().getImpl() == Row::oppositeProperty().getImpl();
            answer = Value::createElementValue<Owner>(
                property, fromOwner ? handleOf<Owner>(this->getOldContainer().getImpl()) : Owner());
        } else if constexpr (Row::kind == Kind::VALUES) {
            answer = (saved.*Row::saved).oldValue(property);
        } else {
            answer = oldCollectionValue<Row>(saved.*Row::saved);
        }
    });
    return answered ? answer : BaseStorage::getOldValue(property, tag);
}

} // namespace corvane::analysis::internal
