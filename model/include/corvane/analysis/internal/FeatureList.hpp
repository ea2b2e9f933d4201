#pragma once

// A class's own stored features as one list, `CORVANE_X_FEATURES(F, X)`, written before the class
// with one entry per feature in feature order:
//
//   F(X, ENUM, Kind, name, Name, Type, Query, Accessors, row arguments...)
//
// ENUM is the feature's index constant, `name` its accessor and member name (`m_name`), Name the
// suffix of its accessors and the name of its row in X::Impl::Features, Type the value, handle or
// element type as the class's namespace names it. The index and the place come from the
// metamodel's row of `X.name`. Query is QUERY (a static query accessor and a Constrainables
// member) or NO_QUERY. The row arguments are those after the row's three members (opposite place,
// owner map, key getter, default, setter; for a Container the owner feature and owner map).
//
//   Kind          fields (element / undo record / builder)             accessors (Accessors)
//   Attribute     T / T / T                                             GET_SET, GET (setter by hand), SET (no getter)
//   Flag          an Attribute of type bool whose element field is the sibling base's level flag
//                 (one a class: a bool after eight-byte fields would take eight bytes)   as Attribute
//   HostArray     HostArrayCopy, three times                            getF; setF by hand
//   HandAttribute none: the class writes its fields and row itself      none
//   Reference     H / H / H                                             STD (getF basicSetF setF), HAS (and hasF)
//   Containment   H / H / sub-builder                                   getF basicSetF setF createIntoF
//   Container     none                                                  STD, HAS
//   Sequence, Map, Multimap, Set              collection / saved slot / handles    getF getFMutable hasF
//   OwnedSequence, OwnedMap, OwnedMultimap    collection / saved slot / sub-builders   STD, CREATE_INTO (and createIntoF)
//   Values        plain-value sequence / its saved value / values       getF getFMutable hasF
//   SeldomSequence, SeldomMap, SeldomOwnedMap   as Sequence, Map, OwnedMap, but held in
//                 `internal::SeldomCollections<N> m_seldom`, one pointer for all of them:
//                 collections most of the class's elements never use. The topmost level with
//                 seldom entries declares it, N the seldom entries of it and of the class below it
//                 with the most (that class checks it with `fillsSeldomBlock`); the levels below
//                 use the same block
//
// The builder level gets doSetF (and getF for an attribute or containment) or doAddF and
// doClearF for every kind with a pending member. C++ has no way for a template to declare a named
// member, so the class's header and source expand the list where the members go.

#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/ClassMacros.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/HostArrayCopy.hpp"
#include "corvane/analysis/internal/InheritedTerms.hpp"
#include "corvane/analysis/internal/Places.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <qm/zero/ElementMap.hpp>
#include <qm/zero/ElementMultimap.hpp>
#include <qm/zero/ElementSequence.hpp>
#include <qm/zero/PrimitiveSequence.hpp>
#include <qm/zero/SavedCollection.hpp>
#include <qm/zero/UnorderedElementSet.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

struct zxArray_tag;

namespace corvane::analysis::internal {

template <class T>
using SequenceOf = qm::zero::ElementSequence<T>;
template <class T>
using MapOf = qm::zero::ElementMap<std::u16string, T>;
template <class T>
using MultimapOf = qm::zero::ElementMultimap<std::u16string, T>;
template <class T>
using SetOf = qm::zero::UnorderedElementSet<T>;
template <class T>
using ValuesOf = qm::zero::PrimitiveSequence<T>;

// Numbers and flags pass by value; the others, enumerations included, by constant reference.
template <class T>
using ParamOf = std::conditional_t<std::is_arithmetic_v<T>, T, T const&>;
template <class T>
using GetterResultOf = std::conditional_t<std::is_arithmetic_v<T>, T, T const&>;

template <class Void, class... Row>
using RowTable = std::tuple<Row...>;

} // namespace corvane::analysis::internal

#define CORVANE_APPLY(M, ...) M(__VA_ARGS__)
#define CORVANE_PLACE(X, name) ::corvane::analysis::internal::featurePlace(u"" #X, u"" #name)

// --- the index constants, in X::Impl ---

#define CORVANE_FEATURE_ENUMERATOR(X, ENUM, Kind, name, ...) \
    ENUM = ::corvane::analysis::internal::featureIndex(u"" #X, u"" #name),
#define CORVANE_FEATURE_ENUM(LIST, X) enum Feature : unsigned long { LIST(CORVANE_FEATURE_ENUMERATOR, X) FEATURE_COUNT }

// --- fields, undo slots, pending members ---

#define CORVANE_FIELD(X, ENUM, Kind, name, Name, Type, ...) CORVANE_SLOT_##Kind(ELEMENT, Type, name)
#define CORVANE_SAVED(X, ENUM, Kind, name, Name, Type, ...) CORVANE_SLOT_##Kind(SAVED, Type, name)
#define CORVANE_PENDING(X, ENUM, Kind, name, Name, Type, ...) CORVANE_SLOT_##Kind(PENDING, Type, name)

#define CORVANE_SLOT_Attribute(L, T, name) T m_##name{};
#define CORVANE_SLOT_Flag(L, T, name) CORVANE_FLAG_##L(T, name)
#define CORVANE_FLAG_ELEMENT(T, name)
#define CORVANE_FLAG_SAVED(T, name) T m_##name{};
#define CORVANE_FLAG_PENDING(T, name) T m_##name{};
#define CORVANE_SLOT_HostArray(L, T, name) ::corvane::analysis::internal::HostArrayCopy m_##name;
#define CORVANE_SLOT_HandAttribute(L, T, name)
#define CORVANE_SLOT_Reference(L, T, name) T m_##name;
#define CORVANE_SLOT_Containment(L, T, name) CORVANE_CHILD_##L(T) m_##name;
#define CORVANE_SLOT_Container(L, T, name)
#define CORVANE_SLOT_Sequence(L, T, name) CORVANE_MANY_##L(::corvane::analysis::internal::SequenceOf<T>, T) m_##name;
#define CORVANE_SLOT_Map(L, T, name) CORVANE_MANY_##L(::corvane::analysis::internal::MapOf<T>, T) m_##name;
#define CORVANE_SLOT_Multimap(L, T, name) CORVANE_MANY_##L(::corvane::analysis::internal::MultimapOf<T>, T) m_##name;
#define CORVANE_SLOT_Set(L, T, name) CORVANE_MANY_##L(::corvane::analysis::internal::SetOf<T>, T) m_##name;
#define CORVANE_SLOT_OwnedSequence(L, T, name) \
    CORVANE_OWNED_##L(::corvane::analysis::internal::SequenceOf<T>) m_##name;
#define CORVANE_SLOT_OwnedMap(L, T, name) CORVANE_OWNED_##L(::corvane::analysis::internal::MapOf<T>) m_##name;
#define CORVANE_SLOT_OwnedMultimap(L, T, name) \
    CORVANE_OWNED_##L(::corvane::analysis::internal::MultimapOf<T>) m_##name;
#define CORVANE_SLOT_Values(L, T, name) CORVANE_VALUES_##L(T) m_##name;
#define CORVANE_SLOT_SeldomSequence(L, T, name) CORVANE_SELDOM_##L(CORVANE_SLOT_Sequence(L, T, name))
#define CORVANE_SLOT_SeldomMap(L, T, name) CORVANE_SELDOM_##L(CORVANE_SLOT_Map(L, T, name))
#define CORVANE_SLOT_SeldomOwnedMap(L, T, name) CORVANE_SELDOM_##L(CORVANE_SLOT_OwnedMap(L, T, name))
#define CORVANE_SELDOM_ELEMENT(...)
#define CORVANE_SELDOM_SAVED(...) __VA_ARGS__
#define CORVANE_SELDOM_PENDING(...) __VA_ARGS__

#define CORVANE_CHILD_ELEMENT(T) T
#define CORVANE_CHILD_SAVED(T) T
#define CORVANE_CHILD_PENDING(T) ::corvane::analysis::internal::SubBuilder
#define CORVANE_MANY_ELEMENT(C, T) std::unique_ptr<C>
#define CORVANE_MANY_SAVED(C, T) ::corvane::analysis::internal::SavedSlot<C>
#define CORVANE_MANY_PENDING(C, T) std::vector<T>
#define CORVANE_OWNED_ELEMENT(C) std::unique_ptr<C>
#define CORVANE_OWNED_SAVED(C) ::corvane::analysis::internal::SavedSlot<C>
#define CORVANE_OWNED_PENDING(C) std::vector<::corvane::analysis::internal::SubBuilder>
#define CORVANE_VALUES_ELEMENT(T) std::unique_ptr<::corvane::analysis::internal::ValuesOf<T>>
#define CORVANE_VALUES_SAVED(T) ::qm::zero::SavedCollection<::corvane::analysis::internal::ValuesOf<T>>
#define CORVANE_VALUES_PENDING(T) std::vector<T>

// --- the rows, in X::Impl::Features ---

#define CORVANE_ROW(X, ENUM, Kind, name, Name, Type, Query, Accessors, ...) \
    CORVANE_ROW_##Kind(X, ENUM, name, Name, Type __VA_OPT__(, ) __VA_ARGS__)
#define CORVANE_STORED_ROW(Template, X, ENUM, name, Name, ...)                                                   \
    using Name = ::corvane::analysis::internal::Template<ENUM, CORVANE_PLACE(X, name), &Impl::m_##name,          \
                                                         &Storage::m_##name, &BuilderImpl::m_##name __VA_OPT__(, ) \
                                                             __VA_ARGS__>;
#define CORVANE_ROW_Attribute(X, ENUM, name, Name, Type, ...) \
    CORVANE_STORED_ROW(Attribute, X, ENUM, name, Name __VA_OPT__(, ) __VA_ARGS__)
#define CORVANE_ROW_HostArray CORVANE_ROW_Attribute
#define CORVANE_ROW_Flag(X, ENUM, name, Name, Type, ...)                                                          \
    using Name = ::corvane::analysis::internal::Attribute<ENUM, CORVANE_PLACE(X, name),                          \
                                                          &Impl::m_levelFlag,                                   \
                                                          &Storage::m_##name, &BuilderImpl::m_##name __VA_OPT__(, ) \
                                                              __VA_ARGS__>;
#define CORVANE_ROW_HandAttribute(...)
#define CORVANE_ROW_Reference(X, ENUM, name, Name, Type, ...) \
    CORVANE_STORED_ROW(Reference, X, ENUM, name, Name __VA_OPT__(, ) __VA_ARGS__)
#define CORVANE_ROW_Containment(X, ENUM, name, Name, Type, ...) \
    CORVANE_STORED_ROW(Containment, X, ENUM, name, Name __VA_OPT__(, ) __VA_ARGS__)
#define CORVANE_ROW_Container(X, ENUM, name, Name, Type, ...) \
    using Name = ::corvane::analysis::internal::Container<ENUM, CORVANE_PLACE(X, name), Type, __VA_ARGS__>;
#define CORVANE_ROW_Sequence(X, ENUM, name, Name, Type, ...) \
    CORVANE_STORED_ROW(Collection, X, ENUM, name, Name __VA_OPT__(, ) __VA_ARGS__)
#define CORVANE_ROW_Map CORVANE_ROW_Sequence
#define CORVANE_ROW_Multimap CORVANE_ROW_Sequence
#define CORVANE_ROW_Set CORVANE_ROW_Sequence
#define CORVANE_ROW_OwnedSequence CORVANE_ROW_Sequence
#define CORVANE_ROW_OwnedMap CORVANE_ROW_Sequence
#define CORVANE_ROW_OwnedMultimap CORVANE_ROW_Sequence
#define CORVANE_ROW_Values(X, ENUM, name, Name, Type, ...) CORVANE_STORED_ROW(Values, X, ENUM, name, Name)
#define CORVANE_SELDOM_ROW(C, X, ENUM, name, Name, ...)                                                        \
    using Name = ::corvane::analysis::internal::SeldomCollection<C, Impl, ENUM, CORVANE_PLACE(X, name),        \
                                                                 &Impl::m_seldom, &Storage::m_##name,          \
                                                                 &BuilderImpl::m_##name __VA_OPT__(, ) __VA_ARGS__>;
#define CORVANE_ROW_SeldomSequence(X, ENUM, name, Name, Type, ...) \
    CORVANE_SELDOM_ROW(::corvane::analysis::internal::SequenceOf<Type>, X, ENUM, name, Name __VA_OPT__(, ) __VA_ARGS__)
#define CORVANE_ROW_SeldomMap(X, ENUM, name, Name, Type, ...) \
    CORVANE_SELDOM_ROW(::corvane::analysis::internal::MapOf<Type>, X, ENUM, name, Name __VA_OPT__(, ) __VA_ARGS__)
#define CORVANE_ROW_SeldomOwnedMap CORVANE_ROW_SeldomMap

#define CORVANE_TABLE_ENTRY(X, ENUM, Kind, name, Name, ...) , Name
// The rows and the table, in feature order.
#define CORVANE_FEATURE_ROWS(LIST, X) \
    LIST(CORVANE_ROW, X)              \
    using Table = ::corvane::analysis::internal::RowTable<void LIST(CORVANE_TABLE_ENTRY, X)>;

// --- the element's typed accessors: declarations in X::Impl, definitions in the source ---

#define CORVANE_ACCESSORS(X, ENUM, Kind, name, Name, Type, Query, Accessors, ...) \
    CORVANE_DECLARE_##Kind(Accessors, name, Name, Type)
#define CORVANE_DEFINE_ACCESSORS(X, ENUM, Kind, name, Name, Type, Query, Accessors, ...) \
    CORVANE_DEFINE_##Kind(X, Accessors, name, Name, Type)
#define CORVANE_ROW_OF(X, Name) X::Impl::Features::Name

#define CORVANE_DECLARE_Attribute(A, name, Name, T) CORVANE_DECLARE_ATTRIBUTE_##A(name, Name, T)
#define CORVANE_DECLARE_ATTRIBUTE_GET(name, Name, T) \
    ::corvane::analysis::internal::GetterResultOf<T> get##Name() const noexcept { return m_##name; }
#define CORVANE_DECLARE_ATTRIBUTE_SET(name, Name, T) void set##Name(::corvane::analysis::internal::ParamOf<T> value);
#define CORVANE_DECLARE_ATTRIBUTE_GET_SET(name, Name, T) \
    CORVANE_DECLARE_ATTRIBUTE_GET(name, Name, T) CORVANE_DECLARE_ATTRIBUTE_SET(name, Name, T)
#define CORVANE_DEFINE_Attribute(X, A, name, Name, T) CORVANE_DEFINE_ATTRIBUTE_##A(X, Name, T)
#define CORVANE_DEFINE_ATTRIBUTE_GET(X, Name, T)
#define CORVANE_DEFINE_ATTRIBUTE_SET(X, Name, T)                                                  \
    void X::Impl::set##Name(::corvane::analysis::internal::ParamOf<T> value) {                    \
        ::corvane::analysis::internal::setAttribute<CORVANE_ROW_OF(X, Name)>(*this, value);      \
    }
#define CORVANE_DEFINE_ATTRIBUTE_GET_SET CORVANE_DEFINE_ATTRIBUTE_SET
#define CORVANE_DECLARE_Flag(A, name, Name, T) CORVANE_DECLARE_FLAG_##A(name, Name, T)
#define CORVANE_DECLARE_FLAG_GET(name, Name, T) \
    ::corvane::analysis::internal::GetterResultOf<T> get##Name() const noexcept { return m_levelFlag; }
#define CORVANE_DECLARE_FLAG_SET CORVANE_DECLARE_ATTRIBUTE_SET
#define CORVANE_DECLARE_FLAG_GET_SET(name, Name, T) \
    CORVANE_DECLARE_FLAG_GET(name, Name, T) CORVANE_DECLARE_ATTRIBUTE_SET(name, Name, T)
#define CORVANE_DEFINE_Flag CORVANE_DEFINE_Attribute

#define CORVANE_DECLARE_HostArray(A, name, Name, T) \
    zxArray_tag* get##Name() const noexcept { return m_##name.get(); }
#define CORVANE_DEFINE_HostArray(X, A, name, Name, T)

#define CORVANE_DECLARE_HandAttribute(A, name, Name, T)
#define CORVANE_DEFINE_HandAttribute(X, A, name, Name, T)

#define CORVANE_DECLARE_Reference(A, name, Name, H) \
    H get##Name() const;                            \
    void basicSet##Name(H const& value);            \
    void set##Name(H const& value);                 \
    CORVANE_DECLARE_HAS_##A(Name)
#define CORVANE_DECLARE_HAS_STD(Name)
#define CORVANE_DECLARE_HAS_HAS(Name) bool has##Name() const;
// getF, basicSetF and setF of a single feature, each one call of the layer.
#define CORVANE_DEFINE_SINGLE(X, Name, H, Getter, BasicSetter, Setter)                                              \
    auto X::Impl::get##Name() const -> H {                                                                   \
        return ::corvane::analysis::internal::Getter<CORVANE_ROW_OF(X, Name)>(*this);                           \
    }                                                                                                        \
    void X::Impl::basicSet##Name(H const& value) {                                                           \
        ::corvane::analysis::internal::BasicSetter<CORVANE_ROW_OF(X, Name)>(*this, value);                      \
    }                                                                                                        \
    void X::Impl::set##Name(H const& value) {                                                                \
        ::corvane::analysis::internal::Setter<CORVANE_ROW_OF(X, Name)>(*this, value);                           \
    }
#define CORVANE_DEFINE_Reference(X, A, name, Name, H)                                                        \
    CORVANE_DEFINE_SINGLE(X, Name, H, resolvedReference, basicSet, setReference)                             \
    CORVANE_DEFINE_REFERENCE_HAS_##A(X, name, Name)
#define CORVANE_DEFINE_REFERENCE_HAS_STD(X, name, Name)
#define CORVANE_DEFINE_REFERENCE_HAS_HAS(X, name, Name) \
    bool X::Impl::has##Name() const { return static_cast<bool>(m_##name); }

#define CORVANE_DECLARE_Containment(A, name, Name, H)                                                 \
    H get##Name() const;                                                                              \
    void basicSet##Name(H const& child);                                                              \
    void set##Name(H const& child);                                                                   \
    H createInto##Name(H::BuilderWrapper const& wrapper, ::boost::uuids::uuid const& uuid);
#define CORVANE_DEFINE_Containment(X, A, name, Name, H)                                                      \
    CORVANE_DEFINE_SINGLE(X, Name, H, resolvedReference, basicSet, setContainment)                           \
    auto X::Impl::createInto##Name(H::BuilderWrapper const& wrapper, ::boost::uuids::uuid const& uuid) -> H { \
        return ::corvane::analysis::internal::createInto<CORVANE_ROW_OF(X, Name)>(*this, wrapper, uuid);     \
    }                                                                                                        \
    auto X::Impl::BuilderImpl::get##Name() const -> H {                                                      \
        return ::corvane::analysis::internal::createPendingChild<CORVANE_ROW_OF(X, Name)>(*this);            \
    }

#define CORVANE_DECLARE_Container(A, name, Name, H) \
    H get##Name() const;                            \
    void basicSet##Name(H const& owner);            \
    void set##Name(H const& owner);                 \
    CORVANE_DECLARE_HAS_##A(Name)
#define CORVANE_DEFINE_Container(X, A, name, Name, H)                                                        \
    CORVANE_DEFINE_SINGLE(X, Name, H, containerOf, basicSetContainer, setContainer)                          \
    CORVANE_DEFINE_CONTAINER_HAS_##A(X, Name)
#define CORVANE_DEFINE_CONTAINER_HAS_STD(X, Name)
#define CORVANE_DEFINE_CONTAINER_HAS_HAS(X, Name)                                                            \
    bool X::Impl::has##Name() const {                                                                        \
        return ::corvane::analysis::internal::isContainedThrough<CORVANE_ROW_OF(X, Name)>(*this);            \
    }

// A collection of kind K: its three accessors, and createIntoF for an owned one on CREATE_INTO.
#define CORVANE_DECLARE_MANY(C, A, Name, T) \
    C const& get##Name() const;             \
    C& get##Name##Mutable();                \
    bool has##Name() const;                 \
    CORVANE_DECLARE_CREATE_##A(Name, T)
#define CORVANE_DECLARE_CREATE_STD(Name, T)
#define CORVANE_DECLARE_CREATE_CREATE_INTO(Name, T) \
    T createInto##Name(T::BuilderWrapper const& wrapper, ::boost::uuids::uuid const& uuid);
#define CORVANE_DEFINE_MANY(X, C, A, Name, T)                                                                \
    auto X::Impl::get##Name() const -> C const& {                                                            \
        return ::corvane::analysis::internal::resolvedCollection<CORVANE_ROW_OF(X, Name)>(*this);            \
    }                                                                                                        \
    auto X::Impl::get##Name##Mutable() -> C& {                                                               \
        return ::corvane::analysis::internal::resolvedCollection<CORVANE_ROW_OF(X, Name)>(*this);            \
    }                                                                                                        \
    bool X::Impl::has##Name() const {                                                                        \
        return ::corvane::analysis::internal::hasElements<CORVANE_ROW_OF(X, Name)>(*this);                   \
    }                                                                                                        \
    CORVANE_DEFINE_CREATE_##A(X, Name, T)
#define CORVANE_DEFINE_CREATE_STD(X, Name, T)
#define CORVANE_DEFINE_CREATE_CREATE_INTO(X, Name, T)                                                        \
    auto X::Impl::createInto##Name(T::BuilderWrapper const& wrapper, ::boost::uuids::uuid const& uuid) -> T { \
        return ::corvane::analysis::internal::createInto<CORVANE_ROW_OF(X, Name)>(*this, wrapper, uuid);     \
    }

#define CORVANE_DECLARE_Sequence(A, name, Name, T) \
    CORVANE_DECLARE_MANY(::corvane::analysis::internal::SequenceOf<T>, A, Name, T)
#define CORVANE_DECLARE_Map(A, name, Name, T) CORVANE_DECLARE_MANY(::corvane::analysis::internal::MapOf<T>, A, Name, T)
#define CORVANE_DECLARE_Multimap(A, name, Name, T) \
    CORVANE_DECLARE_MANY(::corvane::analysis::internal::MultimapOf<T>, A, Name, T)
#define CORVANE_DECLARE_Set(A, name, Name, T) CORVANE_DECLARE_MANY(::corvane::analysis::internal::SetOf<T>, A, Name, T)
#define CORVANE_DECLARE_OwnedSequence CORVANE_DECLARE_Sequence
#define CORVANE_DECLARE_OwnedMap CORVANE_DECLARE_Map
#define CORVANE_DECLARE_OwnedMultimap CORVANE_DECLARE_Multimap
#define CORVANE_DECLARE_SeldomSequence CORVANE_DECLARE_Sequence
#define CORVANE_DECLARE_SeldomMap CORVANE_DECLARE_Map
#define CORVANE_DECLARE_SeldomOwnedMap CORVANE_DECLARE_OwnedMap
#define CORVANE_DEFINE_Sequence(X, A, name, Name, T) \
    CORVANE_DEFINE_MANY(X, ::corvane::analysis::internal::SequenceOf<T>, A, Name, T)
#define CORVANE_DEFINE_Map(X, A, name, Name, T) CORVANE_DEFINE_MANY(X, ::corvane::analysis::internal::MapOf<T>, A, Name, T)
#define CORVANE_DEFINE_Multimap(X, A, name, Name, T) \
    CORVANE_DEFINE_MANY(X, ::corvane::analysis::internal::MultimapOf<T>, A, Name, T)
#define CORVANE_DEFINE_Set(X, A, name, Name, T) CORVANE_DEFINE_MANY(X, ::corvane::analysis::internal::SetOf<T>, A, Name, T)
#define CORVANE_DEFINE_OwnedSequence CORVANE_DEFINE_Sequence
#define CORVANE_DEFINE_OwnedMap CORVANE_DEFINE_Map
#define CORVANE_DEFINE_OwnedMultimap CORVANE_DEFINE_Multimap
#define CORVANE_DEFINE_SeldomSequence CORVANE_DEFINE_Sequence
#define CORVANE_DEFINE_SeldomMap CORVANE_DEFINE_Map
#define CORVANE_DEFINE_SeldomOwnedMap CORVANE_DEFINE_OwnedMap

// The live sequence, made with the element; it changes through its own operations.
#define CORVANE_DECLARE_Values(A, name, Name, T)                                                              \
    ::corvane::analysis::internal::ValuesOf<T> const& get##Name() const noexcept { return *m_##name; }       \
    ::corvane::analysis::internal::ValuesOf<T>& get##Name##Mutable() noexcept { return *m_##name; }          \
    bool has##Name() const noexcept { return m_##name && !m_##name->empty(); }
#define CORVANE_DEFINE_Values(X, A, name, Name, T)

// --- the builder level's forms, in X::Impl::BuilderImpl (getF of an attribute defined in the source) ---

#define CORVANE_BUILDER_FORMS(X, ENUM, Kind, name, Name, Type, ...) CORVANE_FORMS_##Kind(ENUM, name, Name, Type)
#define CORVANE_FORMS_Attribute(ENUM, name, Name, T)                                                     \
    void doSet##Name(::corvane::analysis::internal::ParamOf<T> value) { m_##name = value; }        \
    T get##Name() const;
#define CORVANE_FORMS_Flag CORVANE_FORMS_Attribute
#define CORVANE_FORMS_HostArray(ENUM, name, Name, T)                                                     \
    /* Keeps an owned copy (null frees the pending one). */                                        \
    void doSet##Name(zxArray_tag const* array) { m_##name = ::corvane::analysis::internal::HostArrayCopy(array); } \
    zxArray_tag* get##Name() const { return isPending(ENUM) ? m_##name.get() : nullptr; }
#define CORVANE_FORMS_HandAttribute(ENUM, name, Name, T)
#define CORVANE_FORMS_Reference(ENUM, name, Name, H) \
    void doSet##Name(H const& value) { m_##name = value; }
#define CORVANE_FORMS_Containment(ENUM, name, Name, H)                                                      \
    void doSet##Name(::corvane::analysis::internal::SubBuilder builder) { m_##name = std::move(builder); } \
    H get##Name() const;
#define CORVANE_FORMS_Container(ENUM, name, Name, H)
// Out of line: the element class may not be complete here.
#define CORVANE_FORMS_Sequence(ENUM, name, Name, T) \
    void doAdd##Name(T const& element);             \
    void doClear##Name();
#define CORVANE_FORMS_Map CORVANE_FORMS_Sequence
#define CORVANE_FORMS_Multimap CORVANE_FORMS_Sequence
#define CORVANE_FORMS_Set CORVANE_FORMS_Sequence
#define CORVANE_FORMS_OwnedSequence(ENUM, name, Name, T)                                                                \
    void doAdd##Name(::corvane::analysis::internal::SubBuilder builder) { m_##name.push_back(std::move(builder)); } \
    void doClear##Name() { m_##name.clear(); }
#define CORVANE_FORMS_OwnedMap CORVANE_FORMS_OwnedSequence
#define CORVANE_FORMS_OwnedMultimap CORVANE_FORMS_OwnedSequence
#define CORVANE_FORMS_SeldomSequence CORVANE_FORMS_Sequence
#define CORVANE_FORMS_SeldomMap CORVANE_FORMS_Map
#define CORVANE_FORMS_SeldomOwnedMap CORVANE_FORMS_OwnedMap
#define CORVANE_FORMS_Values(ENUM, name, Name, T)                     \
    void doAdd##Name(T value) { m_##name.push_back(value); }   \
    void doClear##Name() { m_##name.clear(); }

#define CORVANE_DEFINE_BUILDER_FORMS(X, ENUM, Kind, name, Name, Type, ...) CORVANE_BUILDER_GETTER_##Kind(X, Name, Type)
#define CORVANE_BUILDER_GETTER_Attribute(X, Name, T)                                                         \
    auto X::Impl::BuilderImpl::get##Name() const -> T {                                                      \
        return ::corvane::analysis::internal::pendingValue<CORVANE_ROW_OF(X, Name)>(*this);                  \
    }
#define CORVANE_BUILDER_GETTER_Flag CORVANE_BUILDER_GETTER_Attribute
#define CORVANE_BUILDER_GETTER_HostArray(X, Name, T)
#define CORVANE_BUILDER_GETTER_HandAttribute(X, Name, T)
#define CORVANE_BUILDER_GETTER_Reference(X, Name, T)
#define CORVANE_BUILDER_GETTER_Containment(X, Name, T)
#define CORVANE_BUILDER_GETTER_Container(X, Name, T)
#define CORVANE_BUILDER_GETTER_Sequence(X, Name, T)                                                         \
    void X::Impl::BuilderImpl::doAdd##Name(T const& element) {                                               \
        (this->*CORVANE_ROW_OF(X, Name)::pending).push_back(element);                                        \
    }                                                                                                        \
    void X::Impl::BuilderImpl::doClear##Name() { (this->*CORVANE_ROW_OF(X, Name)::pending).clear(); }
#define CORVANE_BUILDER_GETTER_Map CORVANE_BUILDER_GETTER_Sequence
#define CORVANE_BUILDER_GETTER_Multimap CORVANE_BUILDER_GETTER_Sequence
#define CORVANE_BUILDER_GETTER_Set CORVANE_BUILDER_GETTER_Sequence
#define CORVANE_BUILDER_GETTER_OwnedSequence(X, Name, T)
#define CORVANE_BUILDER_GETTER_OwnedMap(X, Name, T)
#define CORVANE_BUILDER_GETTER_OwnedMultimap(X, Name, T)
#define CORVANE_BUILDER_GETTER_SeldomSequence CORVANE_BUILDER_GETTER_Sequence
#define CORVANE_BUILDER_GETTER_SeldomMap CORVANE_BUILDER_GETTER_Map
#define CORVANE_BUILDER_GETTER_SeldomOwnedMap CORVANE_BUILDER_GETTER_OwnedMap
#define CORVANE_BUILDER_GETTER_Values(X, Name, T)

// --- query terms of the QUERY entries ---

#define CORVANE_TERM_Attribute Attribute
#define CORVANE_TERM_HandAttribute Attribute
#define CORVANE_TERM_Flag Attribute
#define CORVANE_TERM_Reference Relation
#define CORVANE_TERM_Containment Relation
#define CORVANE_TERM_Container Relation
#define CORVANE_TERM_Sequence Relation
#define CORVANE_TERM_Map Relation
#define CORVANE_TERM_Multimap Relation
#define CORVANE_TERM_Set Relation
#define CORVANE_TERM_OwnedSequence Relation
#define CORVANE_TERM_OwnedMap Relation
#define CORVANE_TERM_OwnedMultimap Relation
#define CORVANE_TERM_SeldomSequence Relation
#define CORVANE_TERM_SeldomMap Relation
#define CORVANE_TERM_SeldomOwnedMap Relation

// M(X, kind, name, Type, Row) for an entry marked QUERY, nothing for one marked NO_QUERY.
#define CORVANE_QUERY_VIA(M, X, ENUM, Kind, name, Name, Type, Query, ...) \
    CORVANE_QUERY_##Query(M, X, Kind, name, Type, Name)
#define CORVANE_QUERY_QUERY(M, X, Kind, name, Type, Name) CORVANE_APPLY(M, X, CORVANE_TERM_##Kind, name, Type, Name)
#define CORVANE_QUERY_NO_QUERY(M, X, Kind, name, Type, Name)

#define CORVANE_Q_DECLARE_ACCESSOR(...) CORVANE_QUERY_VIA(CORVANE_DECLARE_QUERY_ACCESSOR, __VA_ARGS__)
#define CORVANE_Q_DEFINE_ACCESSOR(...) CORVANE_QUERY_VIA(CORVANE_DEFINE_QUERY_ACCESSOR, __VA_ARGS__)
#define CORVANE_Q_DECLARE_MEMBER(...) CORVANE_QUERY_VIA(CORVANE_DECLARE_QUERY_MEMBER, __VA_ARGS__)
#define CORVANE_Q_INITIALISE_MEMBER(...) CORVANE_QUERY_VIA(CORVANE_INITIALISE_QUERY_MEMBER, __VA_ARGS__)
#define CORVANE_Q_INHERITED_TERM(...) CORVANE_QUERY_VIA(CORVANE_INHERITED_TERM, __VA_ARGS__)
#define CORVANE_Q_USING_TERM(...) CORVANE_QUERY_VIA(CORVANE_USING_TERM, __VA_ARGS__)

// In a class's `XTerms<Self>`: the accessor typed by Self, its place read from the metamodel (the
// owner's rows are not complete where the terms are declared). In `Retyped<Self, X>`: the using.
#define CORVANE_INHERITED_TERM(X, kind, name, Type, Row)                                                   \
    static ::corvane::analysis::internal::kind##Term<Self, Type> const& name() {                          \
        return ::corvane::analysis::internal::staticTerm<::corvane::analysis::internal::kind##Term<Self, Type>, \
                                                          CORVANE_PLACE(X, name)>();                       \
    }
#define CORVANE_USING_TERM(X, kind, name, Type, Row) using X##Terms<Self>::name;

// --- the classes, expanded from the list ---

// In X::Impl, public: the index constants, the typed accessors and the fields.
#define CORVANE_FEATURE_MEMBERS(LIST, X) \
    CORVANE_FEATURE_ENUM(LIST, X);       \
    LIST(CORVANE_ACCESSORS, X)           \
    LIST(CORVANE_FIELD, X)

// X::Impl::Storage on the superclass's, one undo slot per stored feature, then the class's own
// slots (the trailing arguments).
#define CORVANE_STORAGE_CLASS(X, BaseStorage, LIST, ...)                                                  \
    class X::Impl::Storage : public ::corvane::analysis::internal::StorageBase<X::Impl, BaseStorage> {    \
    public:                                                                                               \
        using StorageBase::StorageBase;                                                                   \
        ~Storage() override;                                                                              \
        LIST(CORVANE_SAVED, X)                                                                            \
        __VA_ARGS__                                                                                       \
    }

// X::Impl::BuilderImpl on the superclass's level: the forms and one pending member per stored
// feature, then the class's own members (the trailing arguments).
#define CORVANE_BUILDER_LEVEL_CLASS(X, Upper, LIST, ...)                                                  \
    class X::Impl::BuilderImpl : public ::corvane::analysis::internal::PendingLevel<Upper> {              \
    public:                                                                                               \
        using PendingLevel::PendingLevel;                                                                 \
        ~BuilderImpl() override;                                                                          \
        long doSetOrAdd(::qm::zero::meta::Property const& property, ::qm::zero::Value const& value);      \
        long doSetOrAdd(::qm::zero::meta::Property const& property,                                       \
                        ::corvane::analysis::internal::SubBuilder& builder);                              \
        LIST(CORVANE_BUILDER_FORMS, X)                                                                    \
        __VA_ARGS__                                                                                       \
        LIST(CORVANE_PENDING, X)                                                                          \
    }

// In the source: the typed accessors, the builder level's forms and doSetOrAdd, the undo
// record's destructor and X::Constrainables.
#define CORVANE_FEATURE_DEFINITIONS(LIST, X, BaseConstrainables)                                          \
    CORVANE_ACCESSOR_DEFINITIONS(LIST, X, BaseConstrainables)                                             \
    long X::Impl::BuilderImpl::doSetOrAdd(::qm::zero::meta::Property const& property,                    \
                                          ::qm::zero::Value const& value) {                              \
        return ::corvane::analysis::internal::pendingSetOrAdd<Impl>(*this, property, value);             \
    }                                                                                                     \
    long X::Impl::BuilderImpl::doSetOrAdd(::qm::zero::meta::Property const& property,                    \
                                          ::corvane::analysis::internal::SubBuilder& builder) {          \
        return ::corvane::analysis::internal::pendingSetOrAdd<Impl>(*this, property, builder);           \
    }
// The same without the builder level's doSetOrAdd, for a class that writes its own.
#define CORVANE_ACCESSOR_DEFINITIONS(LIST, X, BaseConstrainables)                                         \
    LIST(CORVANE_DEFINE_ACCESSORS, X)                                                                     \
    LIST(CORVANE_DEFINE_BUILDER_FORMS, X)                                                                 \
    X::Impl::Storage::~Storage() = default;                                                               \
    X::Impl::BuilderImpl::~BuilderImpl() = default;                                                       \
    CORVANE_DEFINE_CONSTRAINABLES_OF(X, BaseConstrainables, LIST)

// X::Constrainables on the superclass's, one member per QUERY entry; in the source, its constructors.
#define CORVANE_CONSTRAINABLES_OF(X, Base, LIST)                                                          \
    class X::Constrainables : public Base {                                                               \
    public:                                                                                               \
        Constrainables(::qm::zero::query::AbstractQuery& query, ::qm::zero::meta::Class const& metaClass, \
                       ::qm::zero::query::SearchClassMatchMode mode);                                     \
        explicit Constrainables(                                                                          \
            std::pair<::qm::zero::query::AbstractQuery*, ::qm::zero::query::SearchClassMatchMode> const& queryAndMode); \
        LIST(CORVANE_Q_DECLARE_MEMBER, X)                                                                 \
    }
#define CORVANE_DEFINE_CONSTRAINABLES_OF(X, Base, LIST)                                                   \
    X::Constrainables::Constrainables(::qm::zero::query::AbstractQuery& query,                            \
                                      ::qm::zero::meta::Class const& metaClass,                          \
                                      ::qm::zero::query::SearchClassMatchMode mode)                      \
        : Base(query, metaClass, mode) LIST(CORVANE_Q_INITIALISE_MEMBER, X) {}                            \
    X::Constrainables::Constrainables(                                                                    \
        std::pair<::qm::zero::query::AbstractQuery*, ::qm::zero::query::SearchClassMatchMode> const& queryAndMode) \
        : Constrainables(*queryAndMode.first, X::metaClass(), queryAndMode.second) {}

// At the head of a concrete class X's handle: its nested classes, its place, create and the
// static query accessors.
#define CORVANE_HANDLE_OF(X, LIST)   \
    CORVANE_HANDLE_DECLARATIONS(X); \
    LIST(CORVANE_Q_DECLARE_ACCESSOR, X)

// In the source of a concrete class: X::Builder's members; with CORVANE_HANDLE_OF, create and the
// static query accessors too.
#define CORVANE_HANDLE_DEFINITIONS(X, LIST) \
    CORVANE_CREATE_DEFINITION(X)            \
    LIST(CORVANE_Q_DEFINE_ACCESSOR, X)      \
    CORVANE_TOP_BUILDER_DEFINITIONS(X)
#define CORVANE_TOP_BUILDER_DEFINITIONS(X)                                                                \
    X::Builder::Builder(::qm::zero::Model const& model) : Impl::BuilderBase<Builder>(model, Impl::FEATURE_COUNT) {} \
    X::Builder::Builder() : Impl::BuilderBase<Builder>(Impl::FEATURE_COUNT) {}                            \
    X::Builder::~Builder() = default;                                                                     \
    ::qm::zero::meta::Class X::Builder::getMetaClass() const { return X::metaClass(); }
