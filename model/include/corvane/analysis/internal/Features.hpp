#pragma once

// The rows of a class's feature table. A generated class states each own stored feature once, as
// one row type: its index, its metapackage place, the member that holds it in the element, the
// slot that saves it in the undo record and the slot that keeps it pending in the builder level,
// plus what its kind needs (opposite place, key getter, owner map). Every reflective, undo,
// far-end, destruction and builder operation of the class is a loop over its table; see
// ElementBase.hpp.
//
//   Attribute    a plain value (Boolean, number, text, enumeration, listener pointer)
//   Reference    a single reference, plain or paired (an opposite place)
//   Containment  a single contained element
//   Container    the end whose opposite is the owner's containment; no member of its own
//   Collection   an owned element collection; its kind is the collection type
//   Values       a sequence of plain values, made with the element (no far ends, no proxies)

#include "corvane/analysis/internal/HostArrayCopy.hpp"
#include "corvane/analysis/internal/Places.hpp"

#include <corvane/internal/NamedElement.hpp>
#include <qm/zero/QM0.hpp>

#include <atomic>
#include <cassert>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace corvane::analysis::internal {

namespace meta = qm::zero::meta;

enum class Kind { ATTRIBUTE, REFERENCE, CONTAINMENT, CONTAINER, COLLECTION, VALUES };

// No place: a reference without opposite, a collection without key.
inline constexpr int NO_PLACE = -1;

// The default of an attribute whose metamodel default is the type's zero (false, 0, empty text).
struct ZeroDefault {};

template <auto Member>
struct MemberOf;
template <class C, class T, T C::*M>
struct MemberOf<M> {
    using Class = C;
    using Type = T;
};

template <auto Member>
using MemberType = typename MemberOf<Member>::Type;

// A row's property, or its far end's, looked up once: the setters and the far-end and reflection
// members ask for it on every change. The first lookup is out of line; later ones are one load,
// where a guarded static cost a call and the guard's test through the offset table.
template <int Place>
struct PlaceProperty {
    static inline std::atomic<meta::Property const*> found{nullptr};
    [[gnu::noinline]] static meta::Property const& lookUp() {
        meta::Property const& property = analysisProperty(Place);
        found.store(&property, std::memory_order_release);
        return property;
    }
};

template <int Place>
[[gnu::always_inline]] inline meta::Property const& propertyOfPlace() {
    if (meta::Property const* const property = PlaceProperty<Place>::found.load(std::memory_order_acquire)) {
        return *property;
    }
    return PlaceProperty<Place>::lookUp();
}

// What every row knows.
template <Kind K, unsigned long Index, int Place>
struct RowBase {
    static constexpr Kind kind = K;
    static constexpr unsigned long index = Index;
    static constexpr int place = Place;
    static meta::Property const& property() { return propertyOfPlace<Place>(); }
};

// Setter, for an attribute that is a key of its owner's map, is the class's re-keying setter;
// reflection then sets through it.
template <unsigned long Index, int Place, auto Field, auto Saved, auto Pending, auto Default = ZeroDefault{},
          auto Setter = nullptr>
struct Attribute : RowBase<Kind::ATTRIBUTE, Index, Place> {
    using Type = MemberType<Field>;
    static constexpr auto field = Field;
    static constexpr auto setter = Setter;
    static constexpr auto saved = Saved;
    static constexpr auto pending = Pending;
    static Type initial() {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(Default)>, ZeroDefault>) {
            return Type{};
        } else {
            return Type(Default);
        }
    }
};

// OwnerMap, for a paired reference whose far end is a keyed map (a node's parent), gives the far
// element's map: its getter, or a function of the far element's implementation pointer where
// that class is not complete yet. Moving in is refused when the map holds this element's key.
template <unsigned long Index, int Place, auto Field, auto Saved, auto Pending, int Opposite = NO_PLACE,
          auto OwnerMap = nullptr>
struct Reference : RowBase<Kind::REFERENCE, Index, Place> {
    using Type = MemberType<Field>;
    static constexpr auto field = Field;
    static constexpr auto saved = Saved;
    static constexpr auto pending = Pending;
    static constexpr int opposite = Opposite;
    static constexpr auto ownerMap = OwnerMap;
    static meta::Property const& oppositeProperty() { return propertyOfPlace<Opposite>(); }
};

template <unsigned long Index, int Place, auto Field, auto Saved, auto Pending>
struct Containment : RowBase<Kind::CONTAINMENT, Index, Place> {
    using Type = MemberType<Field>;
    static constexpr auto field = Field;
    static constexpr auto saved = Saved;
    static constexpr auto pending = Pending;
    static constexpr int opposite = NO_PLACE;
};

// Owner is the owner's handle class, OwnerFeature the place of its containment feature. OwnerMap,
// for an owner that files its elements in a keyed map (not a multimap), is its getter of that map.
template <unsigned long Index, int Place, class Owner, int OwnerFeature, auto OwnerMap = nullptr>
struct Container : RowBase<Kind::CONTAINER, Index, Place> {
    using Type = Owner;
    static constexpr int opposite = OwnerFeature;
    static constexpr auto ownerMap = OwnerMap;
    static meta::Property const& oppositeProperty() { return propertyOfPlace<OwnerFeature>(); }
};

// A key getter that calls its member function by name: held in the collection's std::function,
// it costs that function's one indirect call, where a pointer to the member took a second one.
template <auto Member>
struct KeyCall {
    template <class Impl>
    decltype(auto) operator()(Impl* element) const {
        return (element->*Member)();
    }
};

// The getter a keyed collection files its entries with: a row keyed by name files the element's
// shared name, so that the entry's key is a count on the name rather than a copy of it.
template <auto Key>
constexpr auto filingKey() {
    using Named = corvane::internal::NamedElement::Impl;
    if constexpr (std::is_same_v<decltype(Key), std::nullptr_t>) {
        return Key;
    } else if constexpr (std::is_same_v<decltype(Key), decltype(&Named::getP_Name)>) {
        if constexpr (Key == &Named::getP_Name) {
            return KeyCall<&Named::getSharedP_Name>{};
        } else {
            return KeyCall<Key>{};
        }
    } else {
        return KeyCall<Key>{};
    }
}

// What every collection row knows: C is the collection type, Key the key getter of a keyed one.
template <class C, unsigned long Index, int Place, auto Saved, auto Pending, int Opposite, auto Key>
struct CollectionRow : RowBase<Kind::COLLECTION, Index, Place> {
    using Type = C;
    static constexpr auto saved = Saved;
    static constexpr auto pending = Pending;
    static constexpr int opposite = Opposite;
    static constexpr auto key = filingKey<Key>();
    static meta::Property const& oppositeProperty() { return propertyOfPlace<Opposite>(); }
};

// Field holds a std::unique_ptr to the collection.
template <unsigned long Index, int Place, auto Field, auto Saved, auto Pending, int Opposite = NO_PLACE,
          auto Key = nullptr>
struct Collection
    : CollectionRow<typename MemberType<Field>::element_type, Index, Place, Saved, Pending, Opposite, Key> {
    static constexpr auto field = Field;
};

// A collection most elements of the class never use: Field is the SeldomCollections that holds
// it with the other seldom ones of Level and of the levels above it behind one pointer
// (Accessors.hpp).
template <class C, class Level_, unsigned long Index, int Place, auto Field, auto Saved, auto Pending,
          int Opposite = NO_PLACE, auto Key = nullptr>
struct SeldomCollection : CollectionRow<C, Index, Place, Saved, Pending, Opposite, Key> {
    using Level = Level_;
    static constexpr auto field = Field;
    static constexpr bool seldom = true;
};

// Field holds a std::unique_ptr to the sequence, Saved is the sequence's own saved value and
// Pending a vector of the values a builder appends. Reflection reads the live sequence; writing
// it goes on to the superclass, as for element collections.
template <unsigned long Index, int Place, auto Field, auto Saved, auto Pending>
struct Values : RowBase<Kind::VALUES, Index, Place> {
    using Type = typename MemberType<Field>::element_type;
    static constexpr auto field = Field;
    static constexpr auto saved = Saved;
    static constexpr auto pending = Pending;
    static constexpr int opposite = NO_PLACE;
};

template <class M>
struct ResultOf;
template <class C, class R>
struct ResultOf<R (C::*)() const> {
    using type = R;
};

// A derived feature: no index, no field, no undo slot, no pending value; reflection reads and
// writes it through the class's hand-written getter and setter, and tests its presence through
// Has when the class has such a member (else by the getter's result). A class lists these rows
// apart, as `using Derived = std::tuple<...>` in its Features.
template <int Place, auto Getter, auto Setter, auto Has = nullptr>
struct Derived {
    using Type = typename ResultOf<decltype(Getter)>::type;
    static constexpr auto getter = Getter;
    static constexpr auto setter = Setter;
    static constexpr auto has = Has;
    static meta::Property const& property() { return analysisProperty(Place); }
};

template <class Self>
struct DerivedTableOf {
    using type = std::tuple<>;
};
template <class Self>
    requires requires { typename Self::Features::Derived; }
struct DerivedTableOf<Self> {
    using type = typename Self::Features::Derived;
};

template <class Row>
inline constexpr bool isSingle = Row::kind == Kind::ATTRIBUTE || Row::kind == Kind::REFERENCE ||
                                 Row::kind == Kind::CONTAINMENT;

template <class Row>
inline constexpr bool isHandle = Row::kind == Kind::REFERENCE || Row::kind == Kind::CONTAINMENT;

template <class Row>
inline constexpr bool hasOpposite = Row::opposite != NO_PLACE;

template <class Self>
using TableOf = typename Self::Features::Table;

// Runs f.template operator()<Row>() for every row of the table, in table order.
template <class Table, class F>
void forEachRow(F&& f) {
    [&]<class... Row>(std::tuple<Row...>*) { (f.template operator()<Row>(), ...); }(static_cast<Table*>(nullptr));
}

// A stored row's index is its property's feature index (both come from the metamodel's row), so
// the rows of other indices are passed over without their property.
template <class Row>
bool isRowOf(meta::Property::Impl const* wanted) {
    if constexpr (requires { Row::index; }) {
        bool const found =
            wanted->getFeatureIndex() == static_cast<std::int32_t>(Row::index) && Row::property().getImpl() == wanted;
        assert(found == (Row::property().getImpl() == wanted));
        return found;
    } else {
        return Row::property().getImpl() == wanted;
    }
}

// The row of the table whose property is `property`: runs f on it and answers true, or answers
// false. Properties are told apart by identity; rows are tried in table order.
template <class Table, class F>
bool onRowOf(meta::Property const& property, F&& f) {
    meta::Property::Impl* const wanted = property.getImpl();
    if (wanted == nullptr) {
        return false;
    }
    return [&]<class... Row>(std::tuple<Row...>*) {
        return ((isRowOf<Row>(wanted) ? (f.template operator()<Row>(), true) : false) || ...);
    }(static_cast<Table*>(nullptr));
}

// The same by feature index.
template <class Table, class F>
bool onRowAt(unsigned long index, F&& f) {
    return [&]<class... Row>(std::tuple<Row...>*) {
        return ((Row::index == index ? (f.template operator()<Row>(), true) : false) || ...);
    }(static_cast<Table*>(nullptr));
}

} // namespace corvane::analysis::internal
