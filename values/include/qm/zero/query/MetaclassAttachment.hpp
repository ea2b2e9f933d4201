#pragma once

namespace qm::zero::query {

// Attaches a static query term to the element class X through which its feature is reached; it
// stores nothing, the class is in the type.
template <class X>
struct MetaclassAttachment {};

} // namespace qm::zero::query
