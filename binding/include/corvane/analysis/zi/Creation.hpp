#pragma once

// The host creating elements: a constructor makes an element in a model, a createInto method
// makes a child straight into one containment feature of an existing element. Both read an
// optional initialiser (a host struct whose fields give feature values) and an optional UUID.
//
// A failed call leaves nothing behind: the element is made inside one transaction on the model
// that commits only once the element is bound (constructor) or filed in its feature (createInto);
// any refusal on the way rolls the creation back.

#include "corvane/analysis/zi/Invoke.hpp"

#include <qm/zero/Builder.hpp>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>

struct zxArray_tag;

namespace corvane::analysis::zi::detail {

// What the option inputs of a call asked for.
struct CreationOptions {
    std::unique_ptr<qm::zero::ModelElement::Builder> builder; // none: the class's default builder
    boost::optional<boost::uuids::uuid> uuid;                 // none: a fresh UUID
};

// A host struct or an object (class id 2, or 18 with the 16 bit cleared).
bool isStructOrObject(zxArray_tag const* input);

// The model a constructor is given in its first input; "CannotCreateWithoutModel" for no input,
// an empty array, a value that is no model, or a model no longer alive.
qm::zero::Model modelOfConstructor(int32_t nin, zxArray_tag** ins);

// The constructor's forms: (model), (model, init), (model, uuid), (model, init, uuid),
// (model, uuid, init); the initialiser a struct or object of one element. Every other form, and
// an initialiser that gives no builder, raises "InvalidValue".
CreationOptions constructorOptions(int32_t nin, zxArray_tag** ins, qm::zero::Model const& model,
                                   qm::zero::meta::Class const& metaClass);

// createInto by input count: (object) default builder, fresh UUID; (object, init) the struct's
// first element, fresh UUID; (object, uuid) default builder; (object, init, uuid). The
// initialiser must be a struct or object when three inputs are given; a missing builder or UUID
// raises "InvalidValue".
CreationOptions createIntoOptions(int32_t nin, zxArray_tag** ins, qm::zero::Model const& model,
                                  qm::zero::meta::Class const& metaClass);

// Makes the element from the options (the class's default builder when none was given; a class
// without builder raises "InvalidValue"). Runs inside the caller's transaction.
qm::zero::ModelElement createElement(CreationOptions& options, qm::zero::Model const& model,
                                     qm::zero::meta::Class const& metaClass);

// Binds the new element to the host object under construction, under its own class (the declared
// class when empty); the host object takes one reference.
void bindToConstructedObject(qm::zero::ModelElement const& element, qm::zero::meta::Class const& declared,
                             zxArray_tag* underConstruction);

// "InvalidValue" of the framework's catalog.
[[noreturn]] void raiseInvalidValue();

} // namespace corvane::analysis::zi::detail
