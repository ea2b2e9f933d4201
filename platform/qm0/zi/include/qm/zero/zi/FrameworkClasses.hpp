#pragma once

// The framework's own host classes, in the packages "qm", "qm.zero" and "qm.zero.meta":
// "qm.zero.ModelElement" (root of every element class), "qm.zero.Model", "qm.zero.meta.Class" (and
// the other meta classes, below ModelElement), and the collection classes "qm.zero.Set",
// "qm.zero.Sequence", "qm.zero.Map", "qm.zero.Multimap", "qm.zero.PrimitiveSet",
// "qm.zero.PrimitiveSequence", "qm.zero.PrimitiveAssociativeCollection".
//
// Native pointers: elements and meta objects register as ModelElement::Impl*, models as
// Model::Impl*, collections as AbstractOwnedCollection*. Releasing an element object drops one
// reference on the element; a collection object drops one on the collection's owner; a model
// object drops nothing (whoever announced it keeps the model).

namespace qm::zero::zi {

// Adds the framework's packages to the host (after a host reset, again).
void registerFrameworkPackage();

} // namespace qm::zero::zi
