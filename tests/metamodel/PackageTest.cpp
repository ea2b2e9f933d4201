// The defined metapackage against its tables and against rows written out here: every place holds
// the meta object its row describes, in the registry's model, with the row's marks, default,
// index and identity.

#include "support/MetamodelTables.hpp"
#include "support/MissingTypes.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include "qm/zero/Model.hpp"
#include "qm/zero/meta/ImportedUriList.hpp"
#include "qm/zero/meta/MetaRegistry.hpp"

#include <gtest/gtest.h>

#include <boost/uuid/string_generator.hpp>

#include <variant>

namespace {

using namespace metamodel_test;
using mm::PlaceKind;
namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;

// Checks the defined metapackage twice: place by place against the row tables, and against values
// written out in the tests, which do not depend on those tables. The fixture fetches the singleton
// once for the suite, and its helper checks what the meta objects of the different kinds have in
// common. The later tests cover the imported packages, the state in which the definition leaves
// the registry, repeated calls, and reads of a wrong place. None of them changes the metamodel
// once it is defined, so they do not depend on their order.
boost::uuids::uuid uuidOf(char const* text) { return boost::uuids::string_generator()(text); }

// "-" when no default was set, "none" when it was set empty, else the text.
std::string defaultOf(meta::Property const& property)
{
    // The flag is asked first, because a default that was set to empty has no value to show
    // either. Place 95 gives "none", place 14 gives "-" and place 159 gives "REQUEST".
    if (!property->hasDefaultValueSet()) {
        return "-";
    }
    return property->getDefaultValue() ? narrow(*property->getDefaultValue()) : "none";
}

class MetaPackage : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so a definition still to be made happens here
    // and not inside a test. The pointer is shared by the tests and not owned by them.
    static void SetUpTestSuite() { package = Package::getInstance(); }

    static meta::MetaRegistry* registry() { return meta::MetaRegistry::getInstance(); }
    // URIs are compared as this base plus a fixed path, so the expectations hold for whatever base
    // the registry has.
    static std::u16string const& schemaBase() { return registry()->getSchemaBase(); }

    // The meta object at the place: alive, in the registry's model, with the identity given.
    static void expectMetaObject(std::size_t place, qm::zero::ModelElement::Impl const* impl, char const* uuid)
    {
        ASSERT_NE(impl, nullptr) << "place " << place << " is empty";
        EXPECT_TRUE(impl->isAlive()) << "place " << place;
        EXPECT_EQ(impl->getModelImpl(), registry()->getModel().getImpl()) << "place " << place;
        // Null skips the identity check; packages below the root pass it and are compared by name
        // and URI instead.
        if (uuid != nullptr) {
            EXPECT_EQ(impl->getUUID(), uuidOf(uuid)) << "place " << place;
        }
    }

    static Package* package;
};

Package* MetaPackage::package = nullptr;

TEST_F(MetaPackage, EveryPlaceHoldsTheMetaObjectOfItsRow)
{
    for (std::size_t place = 0; place < mm::PLACE_COUNT; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        // Rows are numbered within the table of their kind, so the place has to be turned into a
        // row first.
        std::size_t const row = rowAt(place);
        // A place is a variant whose alternatives follow the order of PlaceKind, so the two
        // numbers can be compared. ASSERT stops at a mismatch, since the typed getters below would
        // raise std::bad_variant_access.
        ASSERT_EQ(package->getPlace(place).index(), static_cast<std::size_t>(kindAt(place)));
        switch (kindAt(place)) {
        case PlaceKind::PACKAGE: {
            meta::Package const& p = package->getPackage(place);
            if (row == mm::ROOT_ROW) {
                expectMetaObject(place, p.getImpl(), mm::ROOT_PACKAGE_UUID);
                EXPECT_EQ(p->getName(), u"");
                EXPECT_EQ(p->getUri(), schemaBase() + mm::ROOT_PACKAGE_URI_PATH);
            } else {
                expectMetaObject(place, p.getImpl(), nullptr);
                EXPECT_EQ(p->getName(), mm::PACKAGE_ROWS[row].name);
                EXPECT_EQ(p->getUri(), schemaBase() + mm::PACKAGE_ROWS[row].uriPath);
            }
            break;
        }
        case PlaceKind::CLASS: {
            mm::ClassRow const& r = mm::CLASS_ROWS[row];
            meta::Class const& c = package->getClass(place);
            expectMetaObject(place, c.getImpl(), r.uuid);
            EXPECT_EQ(c->getName(), r.name);
            EXPECT_EQ(c->getHostClassName(), r.hostClassName);
            EXPECT_EQ(c->isAbstract(), r.isAbstract);
            break;
        }
        case PlaceKind::PROPERTY: {
            mm::PropertyRow const& r = mm::PROPERTY_ROWS[row];
            meta::Property const& p = package->getProperty(place);
            expectMetaObject(place, p.getImpl(), r.uuid);
            EXPECT_EQ(p->getName(), r.name);
            EXPECT_EQ(p->getKind(), r.kind);
            EXPECT_EQ(p->isContainment(), r.containment);
            // The row holds these marks as flags, and has() gives false for an absent one, so a
            // mark too many on the property fails just as a missing one does.
            EXPECT_EQ(p->isDerived(), r.has(mm::DERIVED));
            EXPECT_EQ(p->isZcosHidden(), r.has(mm::HIDDEN));
            EXPECT_EQ(p->isOrdered(), r.has(mm::ORDERED));
            EXPECT_EQ(p->isUnique(), r.has(mm::UNIQUE));
            EXPECT_EQ(p->isTransient(), r.has(mm::TRANSIENT));
            // Never set, set to empty and set to a text are three different states, and a mix-up
            // of the first two would go unnoticed if only the value were compared.
            switch (r.defaultValue.kind) {
            case mm::DefaultValue::NOT_SET:
                EXPECT_EQ(defaultOf(p), "-");
                break;
            case mm::DefaultValue::NONE:
                EXPECT_EQ(defaultOf(p), "none");
                break;
            case mm::DefaultValue::TEXT:
                EXPECT_EQ(defaultOf(p), narrow(r.defaultValue.text));
                break;
            }
            // The feature index is not the place: place 60 has index 8, and the derived property
            // at place 15 has -1.
            EXPECT_EQ(p->getFeatureIndex(), r.index);
            break;
        }
        case PlaceKind::OPERATION: {
            mm::OperationRow const& r = mm::OPERATION_ROWS[row];
            meta::Operation const& o = package->getOperation(place);
            expectMetaObject(place, o.getImpl(), r.uuid);
            EXPECT_EQ(o->getName(), r.name);
            EXPECT_EQ(o->isStatic(), r.isStatic);
            // These three expectations are not taken from the row; they hold for every operation
            // of the package.
            EXPECT_FALSE(o->isAbstract());
            EXPECT_TRUE(o->isPublic());
            EXPECT_FALSE(o->isEvent());
            break;
        }
        case PlaceKind::ARGUMENT: {
            mm::ArgumentRow const& r = mm::ARGUMENT_ROWS[row];
            meta::Argument const& a = package->getArgument(place);
            expectMetaObject(place, a.getImpl(), r.uuid);
            EXPECT_EQ(a->getName(), r.name);
            EXPECT_TRUE(a->isInput());
            break;
        }
        case PlaceKind::PRIMITIVE_TYPE: {
            mm::PrimitiveTypeRow const& r = mm::PRIMITIVE_TYPE_ROWS[row];
            meta::PrimitiveType const& t = package->getPrimitiveType(place);
            expectMetaObject(place, t.getImpl(), r.uuid);
            EXPECT_EQ(t->getName(), r.name);
            // A looked-up type must be the very object the registry has, not another one with the
            // same name and identity. The remaining primitive types are compared with their row
            // only.
            if (r.lookedUp) {
                EXPECT_EQ(t, registry()->getPrimitiveType(r.name)) << "not the framework's own type";
            }
            break;
        }
        case PlaceKind::ENUM: {
            mm::EnumRow const& r = mm::ENUM_ROWS[row];
            meta::Enum const& e = package->getEnum(place);
            expectMetaObject(place, e.getImpl(), r.uuid);
            EXPECT_EQ(e->getName(), r.name);
            break;
        }
        case PlaceKind::ENUM_LITERAL: {
            mm::EnumLiteralRow const& r = mm::ENUM_LITERAL_ROWS[row];
            meta::EnumLiteral const& l = package->getEnumLiteral(place);
            expectMetaObject(place, l.getImpl(), r.uuid);
            EXPECT_EQ(l->getName(), r.name);
            EXPECT_EQ(l->getValue(), r.value);
            break;
        }
        }
    }
}

// Rows written out from the metamodel, so that a row copied wrongly into the tables shows here too.
TEST_F(MetaPackage, PlacesHoldTheListedRows)
{
    struct ClassAt {
        std::size_t place;
        char16_t const* name;
        char const* uuid;
    };
    // Places, names and identities are literals here, so an error shared by the tables and the
    // definition cannot hide.
    for (ClassAt const& c : {ClassAt{8, u"ArchitectureInstance", "4608cab4-8ab6-33bd-aceb-3d8e32adba3a"},
                             ClassAt{56, u"Instance", "f122f9d7-465f-377d-8af9-c0d5ac612ee1"},
                             ClassAt{126, u"NodeInstance", "0f2a5119-8dcd-367b-bde3-14f065bc4ef0"},
                             ClassAt{211, u"ValueSet", "f5cda4ff-7be0-3e75-b1c2-0588567338ff"}}) {
        EXPECT_EQ(package->getClass(c.place)->getName(), c.name);
        EXPECT_EQ(package->getClass(c.place)->getUUID(), uuidOf(c.uuid));
    }
    EXPECT_TRUE(package->getClass(56)->isAbstract());
    EXPECT_EQ(package->getEnum(235)->getName(), u"ComputationSemantics");
    EXPECT_EQ(package->getEnum(235)->getUUID(), uuidOf("db75bf22-b375-3c9e-979c-6471679654c2"));

    struct PropertyAt {
        std::size_t place;
        char16_t const* name;
        qm::zero::ValueFlags kind;
        // The flags are positional in the rows below: for place 96, false, true, true, true, true
        // means not contained, but ordered, unique, hidden and transient.
        bool containment, ordered, unique, hidden, transient;
        int index;
        char const* uuid;
    };
    using enum qm::zero::ValueFlags;
    // The rows span SINGLE, SEQUENCE, SET, MAP and MULTIMAP, because ordered and unique vary
    // between them: the SEQUENCE at place 60 is ordered but not unique, the SET at place 171 is
    // unique but not ordered.
    PropertyAt const properties[] = {
        {16, u"specificationProxy", SINGLE, true, true, true, true, false, 16, "0e357c57-0e1f-37a0-8c5b-ded32cd446d0"},
        {60, u"sourceInstances", SEQUENCE, false, true, false, false, false, 8, "ea9a6907-89a8-3c0a-8682-b9a7a1f4a485"},
        {92, u"instances", MULTIMAP, true, false, true, false, false, 5, "a6dcfa9c-edfc-3780-8a0b-51504d9f592a"},
        {96, u"cachedWrapper", SINGLE, false, true, true, true, true, 9, "647b554b-8ca1-3b7b-8f37-8f74d0d56c8b"},
        {129, u"children", MAP, false, false, true, false, false, 11, "916b3bb5-cd6f-3d32-a988-21eaf3c9b574"},
        {171, u"usages", SET, false, false, true, false, false, 6, "ded5537c-7ee3-3ac9-b63f-012c2d79fa2a"},
        {197, u"dimensions", SEQUENCE, false, true, false, false, false, 12, "182caaac-17f1-37d6-842c-d6f326f29e70"},
        {212, u"values", MAP, true, false, false, false, false, 1, "d97a4cd1-5a6c-353a-8131-c6c9ff0a981c"},
    };
    for (PropertyAt const& p : properties) {
        SCOPED_TRACE("place " + std::to_string(p.place));
        meta::Property const& property = package->getProperty(p.place);
        EXPECT_EQ(property->getName(), p.name);
        EXPECT_EQ(property->getKind(), p.kind);
        EXPECT_EQ(property->isContainment(), p.containment);
        EXPECT_EQ(property->isOrdered(), p.ordered);
        EXPECT_EQ(property->isUnique(), p.unique);
        EXPECT_EQ(property->isZcosHidden(), p.hidden);
        EXPECT_EQ(property->isTransient(), p.transient);
        EXPECT_EQ(property->getFeatureIndex(), p.index);
        EXPECT_EQ(property->getUUID(), uuidOf(p.uuid));
    }

    // Defaults: a text, "none" (set, empty) and "-" (never set).
    EXPECT_EQ(defaultOf(package->getProperty(159)), "REQUEST");
    // The default of an enumeration feature is held as the name of the literal, not as its number.
    EXPECT_EQ(defaultOf(package->getProperty(4)), "INDEPENDENT");
    EXPECT_EQ(defaultOf(package->getProperty(57)), "true");
    EXPECT_EQ(defaultOf(package->getProperty(95)), "none");
    EXPECT_EQ(defaultOf(package->getProperty(14)), "-");
    EXPECT_EQ(defaultOf(package->getProperty(197)), "-");
    // Derived: no index.
    EXPECT_TRUE(package->getProperty(15)->isDerived());
    EXPECT_EQ(package->getProperty(15)->getFeatureIndex(), -1);

    // Operations and arguments take their 16 bytes in the text's reading order.
    EXPECT_EQ(package->getOperation(5)->getName(), u"make");
    EXPECT_TRUE(package->getOperation(5)->isStatic());
    EXPECT_EQ(package->getOperation(5)->getUUID(), uuidOf("4db8e398-34d5-348d-9688-d4c23bbb022f"));
    EXPECT_EQ(package->getArgument(229)->getName(), u"includeConnectors");
    EXPECT_EQ(package->getArgument(229)->getUUID(), uuidOf("d71999b4-c87b-3bbb-a35b-311aeed512c5"));
    EXPECT_EQ(package->getPrimitiveType(232)->getUUID(), uuidOf("f9bbf338-14f9-3c7f-9e08-1f101fd00838"));
    EXPECT_EQ(package->getEnumLiteral(237)->getName(), u"DEPENDENT");
    EXPECT_EQ(package->getEnumLiteral(237)->getValue(), 1);
}

TEST_F(MetaPackage, RootPackageImportsTheFourPackagesAndIsRegisteredOnce)
{
    meta::Package const& root = package->getPackage(0);
    // Compared as a whole vector, so the order of the imports counts as well as their number.
    std::vector<std::u16string> const expected{
        schemaBase() + u"/qm0/meta/19700101", schemaBase() + u"/qm0/corvane_architecture_model/3.6",
        schemaBase() + u"/qm0/corvane_property/2.8", schemaBase() + u"/qm0/corvane_services_proxy/1.1"};
    EXPECT_EQ(root->getImportedPackageURIs().getValues(), expected);
    // Defining the package defined the three packages it imports.
    for (std::u16string const& uri : expected) {
        // An entry in the import list is only text; this lookup shows that a package is really
        // registered under it.
        EXPECT_TRUE(registry()->getRootPackage(uri)) << narrow(uri) << " is not defined";
    }
    EXPECT_EQ(root->getUri(), schemaBase() + u"/qm0/corvane_analysis_datamodel/19700101");
    EXPECT_EQ(registry()->getRootPackage(root->getUri()), root);
    // Counted by identity, because the lookup by URI returns one package and could not reveal a
    // second with the same UUID.
    EXPECT_EQ(registry()->countPackagesWithUuid(uuidOf("194fec62-e6af-3ca1-a6f7-b72626d86bce")), 1u);
    // "corvane" hangs below the root; "analysis" waits for the weave.
    EXPECT_EQ(package->getPackage(1)->getParentPackage(), root);
    // The root's empty name adds nothing to the qualified name, not even a separator.
    EXPECT_EQ(package->getPackage(1)->getQualifiedName(), u"corvane");
}

TEST_F(MetaPackage, DefinitionIsCommittedAndLeavesTheRegistryUnlockedAndFrozen)
{
    qm::zero::Model::Impl* model = registry()->getModel().getImpl();
    // An open transaction here would mean that the definition returned without finishing its own.
    EXPECT_FALSE(model->isTransactionOpen());
    expectRegistryLockFreeAndFrozen();
}

TEST_F(MetaPackage, LaterCallsReturnTheSameObjectWithoutDefiningAgain)
{
    qm::zero::Model::Impl* model = registry()->getModel().getImpl();
    // Taken after the definition, so that a repeated one would show as more elements or a deeper
    // undo stack.
    std::size_t const elements = model->getElementCount();
    std::size_t const undoDepth = model->getUndoDepth();
    // Holds the address of the meta object, so that replacing it with an equal one would be
    // noticed too.
    auto const* const first = package->getClass(126).getImpl();
    EXPECT_EQ(Package::getInstance(), package);
    EXPECT_EQ(Package::getInstance(), package);
    EXPECT_EQ(model->getElementCount(), elements);
    EXPECT_EQ(model->getUndoDepth(), undoDepth);
    EXPECT_EQ(package->getClass(126).getImpl(), first);
}

TEST_F(MetaPackage, ReadingAPlaceAsAnotherKindOrOutOfRangeRaises)
{
    // Place 8 is a class and place 235 an enum, so asking there for a property or a primitive type
    // raises instead of giving an empty handle.
    EXPECT_THROW(package->getProperty(8), std::bad_variant_access);
    EXPECT_THROW(package->getClass(9), std::bad_variant_access);
    EXPECT_THROW(package->getOperation(18), std::bad_variant_access);
    EXPECT_THROW(package->getPrimitiveType(235), std::bad_variant_access);
    // Places run from 0 to PLACE_COUNT - 1, so PLACE_COUNT is the first number out of range. The
    // exception differs from that for a wrong kind, and the typed getter and getPlace raise the
    // same one.
    EXPECT_THROW(package->getClass(Package::PLACE_COUNT), std::out_of_range);
    EXPECT_THROW(package->getPlace(Package::PLACE_COUNT), std::out_of_range);
}

} // namespace
