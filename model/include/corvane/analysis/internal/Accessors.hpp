#pragma once

// The typed accessors of a feature, one template per accessor kind: resolving getters, the
// container getter, collection getters, the setters of every kind and the re-keying rename. A
// class's getF/setF members are one-line calls of these with the feature's row.

#include "corvane/analysis/internal/Features.hpp"

#include <qm/zero/ElementMap.hpp>
#include <qm/zero/ElementMultimap.hpp>
#include <qm/zero/ElementSequence.hpp>
#include <qm/zero/UnorderedElementSet.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/internal/CollectionAccess.hpp>
#include <qm/zero/reportException.hpp>
#include <qm0/messages/CannotAddNonExistentObject.hpp>
#include <qm0/messages/CannotModifyProxy.hpp>
#include <qm0/messages/UniquenessConstraint.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

namespace corvane::analysis::internal {

using qm::zero::ModelElement;
using ElementImpl = qm::zero::ModelElement::Impl;

// --- common steps ---

inline void checkNotProxy(ElementImpl const& self) {
    if (self.isProxy()) {
        qm::zero::reportException(qm0::messages::CannotModifyProxy());
    }
}

// A handle held past its element's destruction names nothing a link could go to: refused before
// anything changes (else a live element would point at, or be contained by, a dead one).
inline void checkNotDestroyed(ElementImpl const* target) {
    if (target != nullptr && !target->isAlive()) {
        qm::zero::reportException(qm0::messages::CannotAddNonExistentObject());
    }
}

inline qm::zero::Transaction openTransaction(ElementImpl const& self) {
    return self.getModelImpl()->beginTransaction(false);
}

// Refuses a key that the owner's map already files a live element under.
template <class Map>
void checkKeyFree(Map const& map, std::u16string const& key) {
    if (map[key]) {
        qm::zero::reportException(qm0::messages::UniquenessConstraint());
    }
}

template <class H>
bool conformsTo(ElementImpl const* impl) {
    return impl->getMetaClass().getImpl()->conformsTo(qm::zero::meta::Type(H::metaClass()));
}

template <class H>
H handleOf(ElementImpl* impl) {
    return H(static_cast<typename H::Impl*>(impl));
}

// The member a row names, writable also from const members: getters store resolved proxies back.
template <class Row, class Self>
auto& fieldOf(Self const& self) {
    return const_cast<Self&>(self).*Row::field;
}

// The collections that most elements of a class never use, behind one pointer: the block of N
// pointers is made by the first use of any of them and goes with the element. The topmost level
// with seldom rows holds it, sized for the class below it with the most seldom rows; the levels
// take the block's slots from the top down, each its seldom rows in table order.
template <std::size_t N>
class SeldomCollections {
public:
    static constexpr std::size_t slots = N;

    qm::zero::AbstractOwnedCollection* find(std::size_t slot) const noexcept {
        return m_block ? (*m_block)[slot].get() : nullptr;
    }
    // Makes the block if need be, then installs the collection: a failed block frees the
    // collection, so a failed first use leaves neither.
    qm::zero::AbstractOwnedCollection& install(std::size_t slot,
                                               std::unique_ptr<qm::zero::AbstractOwnedCollection> made) {
        if (!m_block) {
            m_block = std::make_unique<Block>();
        }
        return *((*m_block)[slot] = std::move(made));
    }

private:
    using Block = std::array<std::unique_ptr<qm::zero::AbstractOwnedCollection>, N>;
    std::unique_ptr<Block> m_block;
};

template <class Row>
concept SeldomRow = requires { requires Row::seldom; };

// The seldom rows before Row in a table, and all of them.
template <class Row, class... Rows>
constexpr std::size_t seldomRowsBefore(std::tuple<Rows...>*) {
    std::size_t slot = 0;
    bool before = true;
    ((before = before && !std::is_same_v<Row, Rows>, slot += before && SeldomRow<Rows> ? 1 : 0), ...);
    return slot;
}
template <class... Rows>
constexpr std::size_t seldomRowsIn(std::tuple<Rows...>*) {
    return (std::size_t{0} + ... + (SeldomRow<Rows> ? 1 : 0));
}

template <class Self, class Base>
class ElementBase;

// The generated level's superclass implementation.
template <class Level, class Base>
Base* superOf(ElementBase<Level, Base>*);
template <class Level>
using SuperOf = std::remove_pointer_t<decltype(internal::superOf<Level>(static_cast<Level*>(nullptr)))>;

// The seldom rows of the levels from Holder, the level that holds the block, down to Level.
template <class Holder, class Level>
constexpr std::size_t seldomRowsThrough() {
    std::size_t const own = internal::seldomRowsIn(static_cast<TableOf<Level>*>(nullptr));
    if constexpr (std::is_same_v<Holder, Level>) {
        return own;
    } else {
        return seldomRowsThrough<Holder, SuperOf<Level>>() + own;
    }
}

// The row's slot in the block: after the seldom rows of the levels above its own.
template <class Row>
constexpr std::size_t seldomSlotOf() {
    using Holder = typename MemberOf<Row::field>::Class;
    using Level = typename Row::Level;
    constexpr std::size_t above = [] {
        if constexpr (std::is_same_v<Holder, Level>) {
            return std::size_t{0};
        } else {
            return seldomRowsThrough<Holder, SuperOf<Level>>();
        }
    }();
    constexpr std::size_t slot = above + internal::seldomRowsBefore<Row>(static_cast<TableOf<Level>*>(nullptr));
    static_assert(slot < MemberType<Row::field>::slots, "the seldom block holds a slot for each seldom row");
    return slot;
}

// Whether Level's seldom rows, with those of the levels above it, fill the block it inherits:
// the class with the most seldom rows checks that the block wastes no slot.
template <class Level, auto Field>
constexpr bool fillsSeldomBlock() {
    return seldomRowsThrough<typename MemberOf<Field>::Class, Level>() == MemberType<Field>::slots;
}

// A collection field stays null until collectionOf makes it, so it is never read directly.
// Operations that only read or empty a collection take it through existingCollection and leave a
// collection nobody used unmade (a seldom one, and its level's block).
template <class Row, class Self>
auto* existingCollection(Self const& self) {
    if constexpr (SeldomRow<Row>) {
        return static_cast<typename Row::Type*>((self.*Row::field).find(seldomSlotOf<Row>()));
    } else {
        return (self.*Row::field).get();
    }
}

template <class Row>
std::unique_ptr<typename Row::Type> makeCollection(ElementImpl* owner);

template <class Row, class Self>
auto& collectionOf(Self const& self) {
    if constexpr (SeldomRow<Row>) {
        auto& seldom = fieldOf<Row>(self);
        auto* made = seldom.find(seldomSlotOf<Row>());
        if (!made) {
            made = &seldom.install(seldomSlotOf<Row>(), makeCollection<Row>(const_cast<Self*>(&self)));
        }
        return static_cast<typename Row::Type&>(*made);
    } else {
        auto& made = fieldOf<Row>(self);
        if (!made) {
            made = makeCollection<Row>(const_cast<Self*>(&self));
        }
        return *made;
    }
}

template <class C>
concept KeyedCollection = requires { typename C::KeyGetter; };

template <class C>
concept SequenceCollection = requires(C& c) { c.isUnique(); };

// One element per key (a map, not a multimap).
template <class C>
concept UniqueKeyCollection = KeyedCollection<C> && requires(C const& c) { c[std::u16string()]; };

// Files a new element the way each kind adds: a map refuses a taken key with
// "UniquenessConstraint", a multimap takes equal keys, a sequence appends, a set inserts.
template <class C>
void addTo(C& collection, typename C::ElementType const& element) {
    if constexpr (UniqueKeyCollection<C>) {
        collection.insert(element, qm::zero::CollisionResolution::THROW_ON_COLLISION);
    } else if constexpr (SequenceCollection<C>) {
        collection.push_back(element);
    } else {
        collection.insert(element);
    }
}

template <class T>
bool sameValue(T const& a, T const& b) {
    if constexpr (requires { a.get(); }) {
        return a.get() == b.get(); // a listener pointer: the same object
    } else {
        return a == b;
    }
}

// The owner's keyed map a row names (its OwnerMap: a getter or a function of the owner).
template <class Row>
inline constexpr bool hasOwnerMap = !std::is_same_v<std::remove_cv_t<decltype(Row::ownerMap)>, std::nullptr_t>;

template <class Row, class OwnerImpl>
decltype(auto) ownerMapOf(OwnerImpl* owner) {
    return std::invoke(Row::ownerMap, owner);
}

// --- getters ---

// A single reference or containment, resolving a stored proxy once (an end with an opposite takes
// the resolved element only when its far end already holds this element). A dead target of this
// model comes back as it is, one of another model is dropped.
template <class Row, class Self>
typename Row::Type resolvedReference(Self const& self) {
    using H = typename Row::Type;
    H& stored = fieldOf<Row>(self);
    ElementImpl* const impl = stored.getImpl();
    if (impl == nullptr) {
        return H();
    }
    if (!impl->isAlive()) {
        if (impl->getModelImpl() == self.getModelImpl()) {
            return stored;
        }
        stored = H();
        return H();
    }
    if (impl->isProxy()) {
        ModelElement const resolved = self.getModelImpl()->resolveProxy(&self, ModelElement(impl));
        ElementImpl* const target = resolved.getImpl();
        // The class test keeps a foreign element out of the typed field.
        bool usable = target != nullptr && target->isAlive() && !target->isProxy() && conformsTo<H>(target);
        if constexpr (hasOpposite<Row>) {
            usable = usable && self._inverseContainsThis(target, Row::oppositeProperty());
        }
        if (usable) {
            stored = handleOf<H>(target);
        }
    }
    return stored;
}

// The container when it is alive and holds this element through the row's owner feature.
template <class Row, class Self>
typename Row::Type containerOf(Self const& self) {
    ElementImpl* const container = self.containerImpl();
    if (container != nullptr && container->isAlive() &&
        self.containmentFeature().getImpl() == Row::oppositeProperty().getImpl()) {
        return handleOf<typename Row::Type>(container);
    }
    return typename Row::Type();
}

// A collection for callers: refused on a proxy; maps and sets resolve their proxies first unless
// the model holds resolution back; sequences resolve slot by slot as they are read.
template <class Row, class Self>
typename Row::Type& resolvedCollection(Self const& self) {
    checkNotProxy(self);
    auto& collection = collectionOf<Row>(self);
    if constexpr (!SequenceCollection<typename Row::Type>) {
        if (self.getModelImpl()->getResolutionHoldCount() < 1) {
            collection.resolveAll();
        }
    }
    return collection;
}

// hasF of a container reference: the element is held through the row's owner feature, whether or
// not that owner is still alive.
template <class Row, class Self>
bool isContainedThrough(Self const& self) {
    return self.containmentFeature().getImpl() == Row::oppositeProperty().getImpl();
}

template <class Row, class Self>
bool hasElements(Self const& self) {
    auto const* collection = existingCollection<Row>(self);
    return collection != nullptr && !collection->empty();
}

// --- setters ---

template <class Row, class Self>
void setAttribute(Self& self, typename Row::Type const& value) {
    checkNotProxy(self);
    if (sameValue(self.*Row::field, value)) {
        return;
    }
    qm::zero::Transaction transaction = openTransaction(self);
    self.notifyModifying(Row::index);
    self.*Row::field = value;
    transaction.commit();
}

template <class Row, class Self>
void basicSet(Self& self, typename Row::Type const& value) {
    self.*Row::field = value;
}

// A single reference, with its far end kept when it has one. Moving into a far keyed map is
// refused first when that map files another element under this element's key.
template <class Row, class Self>
void setReference(Self& self, typename Row::Type const& value) {
    checkNotProxy(self);
    // Before the shortcut: a reference kept to an element since destroyed is no value to set.
    checkNotDestroyed(value.getImpl());
    if (resolvedReference<Row>(self).getImpl() == value.getImpl()) {
        return;
    }
    if constexpr (hasOwnerMap<Row>) {
        if (value && !value->isProxy()) {
            auto const& map = ownerMapOf<Row>(value.getImpl());
            checkKeyFree(map, map.getKeyGetter()(&self));
        }
    }
    meta::Property const& property = Row::property();
    self.checkCompatibleModel(value.getImpl(), property);
    qm::zero::Transaction transaction = openTransaction(self);
    self.notifyModifying(Row::index);
    if constexpr (hasOpposite<Row>) {
        typename Row::Type const old = self.*Row::field;
        self._inverseRemoveThis(old, Row::oppositeProperty());
        basicSet<Row>(self, value);
        self._inverseAddThis(value, Row::oppositeProperty(), true);
    } else {
        basicSet<Row>(self, value);
    }
    transaction.commit();
}

// A single containment: the old child is let go, not destroyed.
template <class Row, class Self>
void setContainment(Self& self, typename Row::Type const& child) {
    checkNotProxy(self);
    if (resolvedReference<Row>(self).getImpl() == child.getImpl()) {
        return;
    }
    checkNotDestroyed(child.getImpl());
    meta::Property const& property = Row::property();
    self.checkCompatibleModel(child.getImpl(), property);
    qm::zero::Transaction transaction = openTransaction(self);
    self.notifyModifying(Row::index);
    typename Row::Type const old = self.*Row::field;
    if (old) {
        self._basicSetUncontained(old.getImpl());
    }
    basicSet<Row>(self, child);
    if (child) {
        self._setContainedByThis(child.getImpl(), property);
    }
    transaction.commit();
}

template <class Row, class Self>
void basicSetContainer(Self& self, typename Row::Type const& owner) {
    self.basicSetContainer(owner.getImpl(), Row::oppositeProperty(), Row::index);
}

// The container reference: the element leaves its old container and is filed by the new owner.
template <class Row, class Self>
void setContainer(Self& self, typename Row::Type const& owner) {
    checkNotProxy(self);
    if (containerOf<Row>(self).getImpl() == owner.getImpl()) {
        return;
    }
    checkNotDestroyed(owner.getImpl());
    if constexpr (hasOwnerMap<Row>) {
        if (owner && !owner->isProxy()) {
            auto const& map = ownerMapOf<Row>(owner.getImpl());
            checkKeyFree(map, map.getKeyGetter()(&self));
        }
    }
    self.checkCircularContainment(owner);
    qm::zero::Transaction transaction = openTransaction(self);
    self.notifyModifying(Row::index);
    if (!self.isTopLevel()) {
        self.makeUncontained();
    }
    basicSetContainer<Row>(self, owner);
    self._inverseAddThis(owner.getImpl(), Row::oppositeProperty(), true);
    transaction.commit();
}

// --- re-keying ---

// The live owner that files this element in a keyed map through the row: the stored end of a
// paired reference (not resolved), or the container.
template <class Row, class Self>
ElementImpl* keyedOwnerOf(Self const& self) {
    if constexpr (Row::kind == Kind::CONTAINER) {
        return containerOf<Row>(self).getImpl();
    } else {
        ElementImpl* const owner = (self.*Row::field).getImpl();
        return owner != nullptr && owner->isAlive() ? owner : nullptr;
    }
}

// Changes the key by which an owner files this element in a keyed map: refused when the owner's
// map holds another element under the new key (an owner without OwnerMap, a multimap, takes equal
// keys); the element leaves the owner's map, `change` sets the key, and it is filed again, in one
// transaction.
template <class Row, class Self, class Change>
void rekeyInOwner(Self& self, std::u16string const& key, Change&& change) {
    if constexpr (hasOwnerMap<Row>) {
        if (ElementImpl* const owner = keyedOwnerOf<Row>(self)) {
            checkKeyFree(ownerMapOf<Row>(static_cast<typename Row::Type::Impl*>(owner)), key);
        }
    }
    qm::zero::Transaction transaction = openTransaction(self);
    if (ElementImpl* const owner = keyedOwnerOf<Row>(self)) {
        self._inverseRemoveThis(owner, Row::oppositeProperty());
    }
    change();
    if (ElementImpl* const owner = keyedOwnerOf<Row>(self)) {
        self._inverseAddThis(owner, Row::oppositeProperty(), true);
    }
    transaction.commit();
}

// The renaming override of an element its owner files by name; the same name changes nothing.
template <class Row, class Self, class Rename>
void renameInOwner(Self& self, std::u16string const& name, Rename&& rename) {
    if (self.getP_Name() == name) {
        return;
    }
    // Filed by no owner through the row (an element named before it is placed): nothing to take
    // out and file again, and the rename is a whole setter with its own transaction.
    if (keyedOwnerOf<Row>(self) == nullptr) {
        rename();
        return;
    }
    rekeyInOwner<Row>(self, name, std::forward<Rename>(rename));
}

// --- creation into a containment ---

// createIntoF: the child is made from the wrapped builder in this element's model and set or
// filed in one transaction. A refusal after the child exists (a proxy owner, a taken key) leaves
// the transaction uncommitted, and its end takes the child back.
template <class Row, class Self, class Wrapper>
auto createInto(Self& self, Wrapper const& wrapper, boost::uuids::uuid const& uuid) {
    ModelElement::Builder& builder = wrapper.getBuilder();
    builder.setModel(self.getModel());
    qm::zero::Transaction transaction = openTransaction(self);
    // A builder of another class makes an element the feature cannot hold.
    auto made = [&]<class H>() {
        ModelElement const element = builder.create(uuid);
        if (element.getImpl() != nullptr && !conformsTo<H>(element.getImpl())) {
            qm::zero::internal::refuseIncompatibleClass<H>(element.getImpl());
        }
        return handleOf<H>(element.getImpl());
    };
    if constexpr (Row::kind == Kind::CONTAINMENT) {
        using H = typename Row::Type;
        H const child = made.template operator()<H>();
        setContainment<Row>(self, child);
        transaction.commit();
        return child;
    } else {
        using H = typename Row::Type::ElementType;
        H const child = made.template operator()<H>();
        addTo(resolvedCollection<Row>(self), child);
        transaction.commit();
        return child;
    }
}

} // namespace corvane::analysis::internal
