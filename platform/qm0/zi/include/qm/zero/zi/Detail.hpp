#pragma once

// Reading host initialisers and UUID texts.

#include "qm/zero/Builder.hpp"

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include <memory>

struct zxArray_tag;

namespace qm::zero::zi::detail {

// A builder of the class (its default builder for the model) given one value per field of element
// `index` of the struct: the field name is the property's name, the value goes through the
// property type's marshaler to the builder's setOrAdd. Empty when the class has no builder. A
// non-struct, an element out of range, an unknown field or a field no marshaler takes raises
// "qm0:messages:InvalidValue" (zemlo::HostCallError).
std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(zxArray_tag const* init, int index, Model const& model,
                                                               meta::Class const& metaclass);
// The same, reading the struct's first element whatever its size.
std::unique_ptr<ModelElement::Builder> createBuilderFromStructFirst(zxArray_tag const* init, int index,
                                                                    Model const& model, meta::Class const& metaclass);

// The UUID of a 1-by-36 char row in the form 8-4-4-4-12 (hex digits of either case); none for
// anything else.
boost::optional<boost::uuids::uuid> extractUuid(zxArray_tag const* array);

} // namespace qm::zero::zi::detail
