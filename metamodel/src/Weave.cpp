#include "corvane/analysis/metamodel/Weave.hpp"

#include "corvane/analysis/metamodel/ArgumentRows.hpp"
#include "corvane/analysis/metamodel/ClassRows.hpp"
#include "corvane/analysis/metamodel/OperationRows.hpp"
#include "corvane/analysis/metamodel/PropertyRows.hpp"
#include "corvane/analysis/metamodel/PlaceOf.hpp"
#include "corvane/analysis/metamodel/TypeRows.hpp"

#include <qm/zero/meta/MetaRegistry.hpp>
#include <qm/zero/meta/StandardTypes.hpp>

#include <atomic>
#include <string>
#include <string_view>

namespace corvane::analysis::metamodel {

namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;

namespace {

bool isDotted(std::u16string_view name) { return name.find(u'.') != std::u16string_view::npos; }

ClassRow const* classRowNamed(std::u16string_view name) {
    for (ClassRow const& row : CLASS_ROWS) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

// The class whose block holds the place: the last class before it.
ClassRow const& owningClassRow(std::size_t place) {
    ClassRow const* owner = &CLASS_ROWS[0];
    for (ClassRow const& row : CLASS_ROWS) {
        if (row.place < place) {
            owner = &row;
        }
    }
    return *owner;
}

// A type as the tables name it: a class of this package, one of its own types, a framework
// type ("String", "Model", ...), or a qualified type of a sibling model; the framework's types
// and the sibling ones are looked up at every use.
meta::Type typeNamed(Package const& package, meta::MetaRegistry* registry, std::u16string_view name) {
    if (name == u"qm::zero::ModelElement") {
        return meta::Type(qm::zero::ModelElement::metaClass());
    }
    if (isDotted(name)) {
        return registry->getType(std::u16string(name));
    }
    if (ClassRow const* row = classRowNamed(name)) {
        return meta::Type(package.getClass(row->place));
    }
    for (PrimitiveTypeRow const& row : PRIMITIVE_TYPE_ROWS) {
        // The framework's own primitive types are not taken from their places.
        if (!row.lookedUp && name == row.name) {
            return meta::Type(package.getPrimitiveType(row.place));
        }
    }
    if (name == u"ZxArray") {
        return meta::Type(package.getPrimitiveType(Package::ZX_ARRAY));
    }
    for (EnumRow const& row : ENUM_ROWS) {
        if (name == row.name) {
            return meta::Type(package.getEnum(row.place));
        }
    }
    return registry->getType(std::u16string(name));
}

// A property named "Class.property" of this package, or a qualified one of a sibling model.
meta::Property propertyNamed(Package const& package, meta::MetaRegistry* registry, std::u16string_view name) {
    std::size_t const dot = name.rfind(u'.');
    std::u16string_view const owner = name.substr(0, dot);
    std::u16string_view const feature = name.substr(dot + 1);
    if (ClassRow const* row = classRowNamed(owner)) {
        for (PropertyRow const& property : PROPERTY_ROWS) {
            if (&owningClassRow(property.place) == row && feature == property.name) {
                return package.getProperty(property.place);
            }
        }
        return meta::Property();
    }
    meta::Class const cls = registry->getClass(std::u16string(owner));
    return cls.getImpl() ? cls->getPropertyByName(std::u16string(feature)) : meta::Property();
}

void setMultiplicity(meta::TypedElement::Impl& element, Multiplicity multiplicity, bool ordering) {
    bool const many = multiplicity != ONE;
    element.setLower(many ? 0 : 1);
    element.setUpper(many ? meta::UNBOUNDED : 1);
    if (ordering && many) {
        element.setIsOrdered(true);
    }
}

void weaveProperties(Package const& package, meta::MetaRegistry* registry, meta::Class const& cls, std::size_t first,
                     std::size_t end) {
    for (PropertyRow const& row : PROPERTY_ROWS) {
        if (row.place < first || row.place >= end) {
            continue;
        }
        meta::Property const& property = package.getProperty(row.place);
        property->setOwningType(cls);
        property->setType(typeNamed(package, registry, row.type));
        if (row.opposite) {
            property->setOpposite(propertyNamed(package, registry, row.opposite));
        }
        if (row.key.property) {
            property->setQualifiedBy(propertyNamed(package, registry, row.key.property));
        }
        // Only a key that allows duplicates is not unique.
        property->setIsQualificationUnique(row.key.property == nullptr || row.key.unique);
    }
}

ArgumentRow const* argumentRowAt(std::size_t place) {
    for (ArgumentRow const& row : ARGUMENT_ROWS) {
        if (row.place == place) {
            return &row;
        }
    }
    return nullptr;
}

void weaveOperations(Package& package, meta::MetaRegistry* registry, meta::Class const& cls, std::size_t first,
                     std::size_t end) {
    for (OperationRow const& row : OPERATION_ROWS) {
        if (row.place < first || row.place >= end) {
            continue;
        }
        meta::Operation const& operation = package.getOperation(row.place);
        operation->setOwningType(cls);
        // The arguments take the places right after their operation.
        for (std::size_t place = row.place + 1; ArgumentRow const* argumentRow = argumentRowAt(place); ++place) {
            meta::Argument const& argument = package.getArgument(place);
            argument->setType(typeNamed(package, registry, argumentRow->type.type));
            argument->setOperation(operation);
            setMultiplicity(*argument.getImpl(), argumentRow->type.multiplicity, true);
        }
        if (row.result.type) {
            operation->setType(typeNamed(package, registry, row.result.type));
            // A many-valued result's order is left unset.
            setMultiplicity(*operation.getImpl(), row.result.multiplicity, false);
        }
    }
}

// Constant-initialised, so that a weave installed by any static initialiser is seen.
std::atomic<TypeWeave> s_typeWeave{nullptr};

} // namespace

void installTypeWeave(TypeWeave weave) noexcept { s_typeWeave.store(weave); }

void weaveAnalysis(Package& package, meta::MetaRegistry* registry, meta::PropertySerializerRegistry* serializers) {
    meta::Package const& analysis = package.getPackage(Package::ANALYSIS_PACKAGE);
    analysis->setParentPackage(package.getPackage(Package::CORVANE_PACKAGE));

    for (ClassRow const& row : CLASS_ROWS) {
        meta::Class const& cls = package.getClass(row.place);
        cls->setOwningPackage(analysis);
        cls->setSuperclass(meta::Class(typeNamed(package, registry, row.superclass)));
        weaveProperties(package, registry, cls, row.place + 1, blockEnd(row));
        weaveOperations(package, registry, cls, row.place + 1, blockEnd(row));
    }

    package.getPrimitiveType(Package::SPECIFICATION_LISTENER)->setOwningPackage(analysis);

    meta::Enum const& semantics = package.getEnum(Package::COMPUTATION_SEMANTICS);
    semantics->setOwningPackage(analysis);
    if (!meta::StandardTypes::integerMeta) {
        meta::StandardTypes::integerMeta = meta::internal::getPrimitiveTypeFromMetaRegistry(u"Integer");
    }
    semantics->setUnderlyingType(meta::StandardTypes::integerMeta);
    for (EnumLiteralRow const& literal : ENUM_LITERAL_ROWS) {
        package.getEnumLiteral(literal.place)->setParentEnum(semantics);
    }

    if (TypeWeave const types = s_typeWeave.load()) {
        types(package, registry, serializers);
    }
}

} // namespace corvane::analysis::metamodel
