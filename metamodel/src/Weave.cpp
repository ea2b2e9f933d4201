#include "corvane/analysis/metamodel/Weave.hpp"

#include "corvane/analysis/metamodel/ClassRows.hpp"
#include "corvane/analysis/metamodel/PropertyRows.hpp"
#include "corvane/analysis/metamodel/TypeRows.hpp"

#include "qm/zero/meta/MetaRegistry.hpp"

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
// primitive type, or a qualified type of a sibling model (empty while that model is not defined).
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
        if (name == row.name) {
            return meta::Type(package.getPrimitiveType(row.place));
        }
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

} // namespace

void weaveStructure(Package const& package, meta::MetaRegistry* registry) {
    meta::Package const& analysis = package.getPackage(Package::ANALYSIS_PACKAGE);
    analysis->setParentPackage(package.getPackage(Package::CORVANE_PACKAGE));
    for (ClassRow const& row : CLASS_ROWS) {
        meta::Class const& cls = package.getClass(row.place);
        cls->setOwningPackage(analysis);
        meta::Class const superclass(typeNamed(package, registry, row.superclass));
        if (superclass.getImpl()) {
            cls->setSuperclass(superclass);
        }
    }
    for (PropertyRow const& row : PROPERTY_ROWS) {
        meta::Property const& property = package.getProperty(row.place);
        property->setOwningType(package.getClass(owningClassRow(row.place).place));
        property->setType(typeNamed(package, registry, row.type));
        if (row.opposite) {
            meta::Property const opposite = propertyNamed(package, registry, row.opposite);
            if (opposite.getImpl()) {
                property->setOpposite(opposite);
            }
        }
        if (row.key.property) {
            property->setQualifiedBy(propertyNamed(package, registry, row.key.property));
            property->setIsQualificationUnique(row.key.unique);
        }
    }
}

} // namespace corvane::analysis::metamodel
