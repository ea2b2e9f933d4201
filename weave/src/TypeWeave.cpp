#include "corvane/analysis/weave/TypeWeave.hpp"

#include "corvane/analysis/metamodel/ClassRows.hpp"
#include "corvane/analysis/metamodel/OperationRows.hpp"
#include "corvane/analysis/metamodel/PlaceOf.hpp"
#include "corvane/analysis/weave/InvokerRows.hpp"
#include "corvane/analysis/weave/RegistrationRows.hpp"

#include "corvane/analysis/SpecificationListener.hpp"

#include <qm/zero/meta/EnumPropertySerializers.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>
#include <qm/zero/meta/TransientOnlyPropertySerializer.hpp>

#include <memory>
#include <string>

namespace corvane::analysis::weave {

namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;
using metamodel::ClassRow;
using metamodel::OperationRow;

namespace {

meta::AbstractMethodInvoker* invokerFor(meta::Operation const& operation, std::size_t place) {
    for (InvokerRow const& row : INVOKER_ROWS) {
        if (static_cast<std::size_t>(row.place) == place) {
            return row.make(operation);
        }
    }
    return nullptr;
}

void weaveInvokers(Package& package, ClassRow const& cls) {
    for (OperationRow const& row : metamodel::OPERATION_ROWS) {
        if (row.place <= cls.place || row.place >= metamodel::blockEnd(cls) || row.body != metamodel::NATIVE_INVOKER) {
            continue;
        }
        meta::Operation const& operation = package.getOperation(row.place);
        // The framework takes the invoker; one it does not take is ours to free.
        std::unique_ptr<meta::AbstractMethodInvoker> invoker(invokerFor(operation, row.place));
        package.setInvoker(operation, invoker.release());
    }
}

RegistrationRow const& registrationOf(std::size_t place) {
    for (RegistrationRow const& row : REGISTRATION_ROWS) {
        if (static_cast<std::size_t>(row.place) == place) {
            return row;
        }
    }
    return REGISTRATION_ROWS[0];
}

std::string narrow(char16_t const* text) {
    std::string out;
    for (char16_t const* c = text; *c; ++c) {
        out.push_back(static_cast<char>(*c));
    }
    return out;
}

void registerSerializer(meta::PropertySerializerRegistry* serializers, meta::Type const& type,
                        std::unique_ptr<meta::PropertySerializer> serializer, char const* key) {
    serializers->registerPropertySerializer(type, serializer.release(), key);
}

} // namespace

void weaveTypes(Package& package, meta::MetaRegistry* registry, meta::PropertySerializerRegistry* serializers) {
    for (ClassRow const& row : metamodel::CLASS_ROWS) {
        meta::Class const& cls = package.getClass(row.place);
        weaveInvokers(package, row);
        RegistrationRow const& registration = registrationOf(row.place);
        registry->registerType(cls, registration.collectionFactory, registration.builderFactory);
        registry->registerTypeNames(cls, NATIVE_TYPE_NAME_PREFIX + narrow(row.name),
                                    HOST_CLASS_NAME_PREFIX + narrow(row.name), "");
    }

    using ListenerPointer = std::shared_ptr<SpecificationListener>;
    meta::PrimitiveType const& listener = package.getPrimitiveType(Package::SPECIFICATION_LISTENER);
    registry->registerType(listener, nullptr, nullptr);
    registry->registerTypeNames(listener, LISTENER_NATIVE_TYPE_NAME, "", LISTENER_TYPE_ID_NAME);
    registerSerializer(serializers, listener, std::make_unique<meta::TransientOnlyPropertySerializer<ListenerPointer>>(listener),
                       "");

    meta::Enum const& semantics = package.getEnum(Package::COMPUTATION_SEMANTICS);
    registry->registerType(semantics, &Package::createCollection<ComputationSemantics>, nullptr);
    registry->registerTypeNames(semantics, SEMANTICS_NATIVE_TYPE_NAME, SEMANTICS_HOST_CLASS_NAME, "");
    registerSerializer(serializers, semantics,
                       std::make_unique<meta::EnumPropertySerializerAsName<ComputationSemantics>>(semantics),
                       meta::ENUM_NAME_SERIALIZER_KEY);
    registerSerializer(serializers, semantics,
                       std::make_unique<meta::EnumPropertySerializerAsValue<ComputationSemantics>>(semantics),
                       meta::ENUM_VALUE_SERIALIZER_KEY);
    registerSerializer(serializers, semantics,
                       std::make_unique<meta::EnumPropertySerializerAsPublicId<ComputationSemantics>>(semantics),
                       meta::ENUM_PUBLIC_ID_SERIALIZER_KEY);
}

} // namespace corvane::analysis::weave
