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
