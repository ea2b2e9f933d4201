#pragma once

// Query terms of the generated classes: the types of the static accessors of a handle X (attached
// to X's metaclass) and of the members of X::Constrainables (attached to that object), and the
// one function-local static each accessor returns.

#include "corvane/analysis/internal/Places.hpp"

#include <qm/zero/query/Constrainables.hpp>

namespace corvane::analysis::internal {

namespace query = qm::zero::query;

// Flag true only for the named-element layer's p_ExternalUID.
template <class X, class T, bool Flag = false>
using AttributeTerm = query::ConstrainableWithAttachment<T, query::MetaclassAttachment<X>, Flag, void>;
template <class X, class T>
using RelationTerm = query::ConstrainableRelationWithAttachment<T, query::MetaclassAttachment<X>>;

template <class T>
using AttributeMember = query::ConstrainableWithAttachment<T, query::InstanceAttachment, false, void>;
template <class T>
using RelationMember = query::ConstrainableRelationWithAttachment<T, query::InstanceAttachment>;

// The accessor's object: built on first use, destroyed at exit, the same on every call.
template <class Term, int Place, Package P = Package::ANALYSIS>
Term const& staticTerm() {
    static Term const term(typename Term::attachment_type{}, propertyAt<P>(Place));
    return term;
}

} // namespace corvane::analysis::internal

// One queryable feature as `M(X, kind, name, Type, Row)` (kind Attribute or Relation, the
// accessor's and the member's name, the value or element type as the class's namespace names it,
// the row in X::Impl::Features), expanded from a class's feature list (FeatureList.hpp): the
// handle's static accessors, their definitions, the Constrainables members and their initialisers.
#define CORVANE_DECLARE_QUERY_ACCESSOR(X, kind, name, Type, Row)                                               \
    static ::corvane::analysis::internal::kind##Term<X, Type> const& name();
#define CORVANE_DEFINE_QUERY_ACCESSOR(X, kind, name, Type, Row)                                                \
    ::corvane::analysis::internal::kind##Term<X, Type> const& X::name() {                                       \
        return ::corvane::analysis::internal::staticTerm<::corvane::analysis::internal::kind##Term<X, Type>,     \
                                                          X::Impl::Features::Row::place>();                      \
    }
#define CORVANE_DECLARE_QUERY_MEMBER(X, kind, name, Type, Row) ::corvane::analysis::internal::kind##Member<Type> name;
#define CORVANE_INITIALISE_QUERY_MEMBER(X, kind, name, Type, Row)                                              \
    , name(::qm::zero::query::InstanceAttachment(*this), X::Impl::Features::Row::property())
