/*
 * Turns the inputs of a host constructor or create-into call into a model element and ties it to
 * the host object. modelOfConstructor checks the model, constructorOptions or createIntoOptions
 * sorts the remaining inputs into a builder and a UUID, and createElement uses both.
 * bindToConstructedObject comes after that, because it registers the finished element. Unusable
 * input is reported as an error along the way.
 */
#include "corvane/analysis/zi/Creation.hpp"

#include <qm/zero/reportException.hpp>
#include <qm/zero/zi/Detail.hpp>
#include <qm0/messages/CannotCreateWithoutModel.hpp>
#include <qm0/messages/InvalidValue.hpp>
#include <zcos/factory/BindingRegistry.hpp>
#include <zx/zx.hpp>

namespace corvane::analysis::zi::detail {

namespace {

using qm::zero::zi::detail::createBuilderFromStruct;
using qm::zero::zi::detail::createBuilderFromStructFirst;
using qm::zero::zi::detail::extractUuid;

bool isSingleStructOrObject(zxArray_tag const* input) {
    return isStructOrObject(input) && zxGetNumberOfElements(input) == 1;
}

// The dereference counts on raiseInvalidValue not returning.
boost::uuids::uuid uuidOf(zxArray_tag const* input) {
    boost::optional<boost::uuids::uuid> const uuid = extractUuid(input);
    if (!uuid)
        raiseInvalidValue();
    return *uuid;
}

// A struct read into a builder must give one: a class without builder cannot take an initialiser.
std::unique_ptr<qm::zero::ModelElement::Builder> required(std::unique_ptr<qm::zero::ModelElement::Builder> builder) {
    if (builder == nullptr)
        raiseInvalidValue();
    return builder;
}

} // namespace

void raiseInvalidValue() { qm::zero::reportException(qm0::messages::InvalidValue()); }

// Masking out 16 lets zxSTRUCT_CLASS and zxSTRUCT_CLASS + 16 pass the same comparison. A null
// array gives false.
bool isStructOrObject(zxArray_tag const* input) {
    return input != nullptr && (static_cast<int>(zxGetClassID(input)) & ~16) == zxSTRUCT_CLASS;
}

// A missing first input becomes a null handle, so no input, a wrong one and a model no longer
// alive end in the same message.
qm::zero::Model modelOfConstructor(int32_t nin, zxArray_tag** ins) {
    qm::zero::Model const model = unwrapHandle<qm::zero::Model>(nin > 0 && ins != nullptr ? ins[0] : nullptr);
    if (!model || !model->isAlive())
        qm::zero::reportException(qm0::messages::CannotCreateWithoutModel());
    return model;
}

// Accepts initialiser and UUID in either order after the model: (model, init, uuid) and (model,
// uuid, init) fill the same two fields.
CreationOptions constructorOptions(int32_t nin, zxArray_tag** ins, qm::zero::Model const& model,
                                   qm::zero::meta::Class const& metaClass) {
    CreationOptions options;
    if (nin >= 2) {
        // A 1x2 struct array fails this test and is tried as a UUID.
        if (isSingleStructOrObject(ins[1]))
            options.builder = required(createBuilderFromStruct(ins[1], 0, model, metaClass));
        else
            options.uuid = uuidOf(ins[1]);
    }
    // What the second input turned out to be decides what the third must be; two UUIDs end in
    // InvalidValue.
    if (nin >= 3) {
        if (options.builder != nullptr)
            options.uuid = uuidOf(ins[2]);
        else if (isSingleStructOrObject(ins[2]))
            options.builder = required(createBuilderFromStruct(ins[2], 0, model, metaClass));
        else
            raiseInvalidValue();
    }
    return options;
}

// Input 0 is the owner. Unlike a constructor, the order is fixed when both are given, and a struct
// array need not be 1x1.
CreationOptions createIntoOptions(int32_t nin, zxArray_tag** ins, qm::zero::Model const& model,
                                  qm::zero::meta::Class const& metaClass) {
    CreationOptions options;
    if (nin == 2) {
        if (isStructOrObject(ins[1]))
            options.builder = required(createBuilderFromStructFirst(ins[1], 0, model, metaClass));
        else
            options.uuid = uuidOf(ins[1]);
    } else if (nin >= 3) {
        if (!isStructOrObject(ins[1]))
            raiseInvalidValue();
        options.builder = required(createBuilderFromStructFirst(ins[1], 0, model, metaClass));
        options.uuid = uuidOf(ins[2]);
    }
    // Covers the call with the owner alone and the call with just an initialiser.
    if (!options.uuid)
        options.uuid = qm::zero::ElementImpl::generateNewUuid();
    return options;
}

qm::zero::ModelElement createElement(CreationOptions& options, qm::zero::Model const& model,
                                     qm::zero::meta::Class const& metaClass) {
    // Without an initialiser a blank builder is made; it stays in options, which is why options is
    // taken by non-const reference.
    if (options.builder == nullptr)
        options.builder = required(qm::zero::meta::Class::Impl::instantiateBuilder(metaClass, model));
    // The framework gives a nil UUID a fresh one.
    return options.builder->create(options.uuid.value_or(boost::uuids::uuid()));
}

// Uses the element's actual class name, which may be more derived than the declared one; a null
// element falls back to the declared class and takes no reference.
void bindToConstructedObject(qm::zero::ModelElement const& element, qm::zero::meta::Class const& declared,
                             zxArray_tag* underConstruction) {
    std::string const className =
        element ? element->getMetaClass()->getHostClassName() : declared->getHostClassName();
    qm::zero::ModelElement::Impl* const native = element ? element.getImpl() : nullptr;
    zcos::factory::basic::BindingRegistry::announceForConstructor(native, internName(className), underConstruction, true);
    if (native != nullptr)
        native->addRef(); // the host object's reference, dropped when the host releases it
}

} // namespace corvane::analysis::zi::detail
