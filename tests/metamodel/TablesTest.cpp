// The metamodel tables against what the metamodel states about them as a whole: the blocks of the
// classes, the totals, and the rules that tie marks, defaults, keys, indices and opposites to the
// rows. A row copied wrongly breaks one of these.

#include "support/MetamodelTables.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

using namespace metamodel_test;
using mm::PlaceKind;

using Names = std::set<std::string>;

// "Class.property" of every property the predicate accepts.
Names propertiesWhere(std::function<bool(mm::PropertyRow const&)> const& accept)
{
    // The result is a set, so a comparison ignores the order of the rows and a failure prints the
    // names that differ. Tests use it in two ways: against a listed set, to pin exactly which rows
    // carry a mark, or with a predicate that accepts rule breakers against an empty set, so that a
    // failure names the offending rows.
    Names names;
    for (mm::PropertyRow const& row : mm::PROPERTY_ROWS) {
        if (accept(row)) {
            names.insert(narrow(qualifiedPropertyName(row.place)));
        }
    }
    return names;
}

// The operation counterpart of propertiesWhere, giving "Class.operation" names. Rows of one class
// that share a name fall together into one entry, so the size of the result is a number of names,
// not of rows.
Names operationsWhere(std::function<bool(mm::OperationRow const&)> const& accept)
{
    Names names;
    for (mm::OperationRow const& row : mm::OPERATION_ROWS) {
        if (accept(row)) {
            names.insert(narrow(owningClassName(row.place) + u"." + row.name));
        }
    }
    return names;
}

// Walks the places after each class up to the last one of its block and classifies them. Other
// code leans on this layout: the owner of an argument is found by stepping back to the nearest
// operation, and the properties of a class by stepping forward until the kind changes.
TEST(MetamodelTables, EachClassHoldsItsBlockWithPropertiesThenOperationsEachFollowedByItsArguments)
{
    struct Block {
        char16_t const* name;
        std::size_t place, properties, operations, arguments, last;
    };
    // The last place equals the class place plus the three counts: ArchitectureInstance starts at
    // 8 and ends at 8 + 8 + 13 + 14 = 43, and ConnectorInstance starts at 44. The blocks join
    // without gaps from 3 to 229, so adding a member shifts the places of all later rows.
    Block const blocks[] = {
        {u"AnalysisPropertyDefinition", 3, 1, 1, 2, 7}, {u"ArchitectureInstance", 8, 8, 13, 14, 43},
        {u"ConnectorInstance", 44, 5, 3, 3, 55},        {u"Instance", 56, 4, 13, 14, 87},
        {u"InstanceModel", 88, 8, 7, 5, 108},           {u"ModelValueSet", 109, 2, 5, 9, 125},
        {u"NodeInstance", 126, 7, 12, 12, 157},         {u"PortInstance", 158, 6, 2, 2, 168},
        {u"PropertySetMapping", 169, 2, 0, 0, 171},     {u"PropertySetValue", 172, 1, 5, 10, 188},
        {u"PropertyValue", 189, 11, 4, 6, 210},         {u"ValueSet", 211, 4, 7, 7, 229},
    };
    for (Block const& block : blocks) {
        SCOPED_TRACE(narrow(block.name));
        ASSERT_EQ(kindAt(block.place), PlaceKind::CLASS);
        EXPECT_EQ(std::u16string(classRowAt(block.place).name), block.name);
        // Reading a kind that was never counted yields zero, which is what PropertySetMapping,
        // with two properties and nothing else, needs for its operations and arguments.
        std::map<PlaceKind, std::size_t> counts;
        bool operationsStarted = false;
        for (std::size_t place = block.place + 1; place <= block.last; ++place) {
            PlaceKind const kind = kindAt(place);
            ++counts[kind];
            if (kind == PlaceKind::PROPERTY) {
                EXPECT_FALSE(operationsStarted) << "a property after an operation at place " << place;
            } else if (kind == PlaceKind::OPERATION) {
                operationsStarted = true;
            } else if (kind == PlaceKind::ARGUMENT) {
                // An argument has to stand directly behind its operation or behind another
                // argument. Behind a property or the class itself it would have no operation to
                // belong to.
                PlaceKind const before = kindAt(place - 1);
                EXPECT_TRUE(before == PlaceKind::OPERATION || before == PlaceKind::ARGUMENT) << "place " << place;
            } else {
                ADD_FAILURE() << "place " << place << " is neither property, operation nor argument";
            }
        }
        EXPECT_EQ(counts[PlaceKind::PROPERTY], block.properties);
        EXPECT_EQ(counts[PlaceKind::OPERATION], block.operations);
        EXPECT_EQ(counts[PlaceKind::ARGUMENT], block.arguments);
        // The place after a block starts the next class or, after ValueSet at 229, the primitive
        // types at 230. A property or argument here would mean that the block is longer than
        // listed.
        EXPECT_NE(kindAt(block.last + 1), PlaceKind::PROPERTY);
        EXPECT_NE(kindAt(block.last + 1), PlaceKind::ARGUMENT);
    }
}

// The totals agree with the blocks of the previous test: 59, 72 and 84 are the sums of its
// property, operation and argument columns. With 3 packages, 12 classes and the 8 places of the
// types at the end they make 238 places, numbered 0 to 237.
TEST(MetamodelTables, PlacesHoldTheTotalsAndEndWithTheTypesInTheirListedOrder)
{
    std::map<PlaceKind, std::size_t> counts;
    for (mm::PlaceEntry const& entry : mm::PLACE_DIRECTORY) {
        ++counts[entry.kind];
    }
    EXPECT_EQ(counts[PlaceKind::PACKAGE], 3u);
    EXPECT_EQ(counts[PlaceKind::CLASS], 12u);
    EXPECT_EQ(counts[PlaceKind::PROPERTY], 59u);
    EXPECT_EQ(counts[PlaceKind::OPERATION], 72u);
    EXPECT_EQ(counts[PlaceKind::ARGUMENT], 84u);
    EXPECT_EQ(counts[PlaceKind::PRIMITIVE_TYPE], 5u);
    EXPECT_EQ(counts[PlaceKind::ENUM], 1u);
    EXPECT_EQ(counts[PlaceKind::ENUM_LITERAL], 2u);

    // The listed order, which is not an alphabetical one.
    char16_t const* const types[] = {u"Integer64", u"ZxArray", u"SpecificationListener", u"UInteger64", u"UInteger8"};
    for (std::size_t i = 0; i < 5; ++i) {
        // The kind is asserted first because rowAt gives an index into the table of that kind, and
        // it is used on the primitive type rows in the next statement.
        ASSERT_EQ(kindAt(230 + i), PlaceKind::PRIMITIVE_TYPE);
        EXPECT_EQ(std::u16string(mm::PRIMITIVE_TYPE_ROWS[rowAt(230 + i)].name), types[i]);
    }
    EXPECT_EQ(kindAt(235), PlaceKind::ENUM);
    EXPECT_EQ(kindAt(236), PlaceKind::ENUM_LITERAL);
    EXPECT_EQ(kindAt(237), PlaceKind::ENUM_LITERAL);
    EXPECT_EQ(kindAt(0), PlaceKind::PACKAGE);
    EXPECT_EQ(mm::PLACE_DIRECTORY[0].row, mm::ROOT_ROW);
}

TEST(MetamodelTables, EveryIdentityIsGivenOnceAndOnlyTheLookedUpTypesHaveNone)
{
    // The root package has no row in the tables collected below, so its identity is entered by
    // hand and the count starts at 1.
    std::set<std::string> uuids{mm::ROOT_PACKAGE_UUID};
    std::size_t given = 1;
    // The lambda is generic because each table has its own row type, and they share only the uuid
    // member. A repeated identity raises the count but not the size of the set, which is how the
    // later comparison finds duplicates.
    auto collect = [&](auto const& rows) {
        for (auto const& row : rows) {
            if (row.uuid != nullptr) {
                uuids.insert(row.uuid);
                ++given;
            }
        }
    };
    collect(mm::CLASS_ROWS);
    collect(mm::PROPERTY_ROWS);
    collect(mm::OPERATION_ROWS);
    collect(mm::ARGUMENT_ROWS);
    collect(mm::PRIMITIVE_TYPE_ROWS);
    collect(mm::ENUM_ROWS);
    collect(mm::ENUM_LITERAL_ROWS);
    // 232 is the root package, 12 classes, 59 properties, 72 operations, 84 arguments, one
    // primitive type, one enumeration and two literals. The other four primitive types are looked
    // up in the registry and bring no identity from here.
    EXPECT_EQ(given, 232u);
    EXPECT_EQ(uuids.size(), given);
    for (mm::PrimitiveTypeRow const& row : mm::PRIMITIVE_TYPE_ROWS) {
        EXPECT_EQ(row.uuid == nullptr, row.lookedUp) << narrow(row.name);
    }
}

TEST(MetamodelTables, PropertyMarksDefaultsAndContainmentFollowTheMetamodelRules)
{
    using mm::PropertyRow;
    // Every property but these three is unique.
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return !r.has(mm::UNIQUE); }),
              (Names{"Instance.sourceInstances", "PropertyValue.dimensions", "ValueSet.values"}));
    // Ordered exactly where the kind is a single value or a sequence.
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) {
                  // The inequality accepts a row that breaks the rule in either direction: a map
                  // marked ordered is listed, and so is a single value without the mark.
                  return r.has(mm::ORDERED) != (r.kind == mm::SINGLE || r.kind == mm::SEQUENCE);
              }),
              Names{});
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return r.has(mm::TRANSIENT); }),
              (Names{"AnalysisPropertyDefinition.semantics", "ArchitectureInstance.listener", "Instance.current",
                     "InstanceModel.cachedWrapper", "InstanceModel.immediateUpdate", "PropertyValue.cachedValue",
                     "PropertyValue.current"}));
    // The same five names serve two checks, so being derived and having no feature index must
    // coincide. The index test further down relies on this when it passes over unindexed rows.
    Names const derived{"ArchitectureInstance.specification", "ConnectorInstance.specification",
                        "NodeInstance.specification", "PortInstance.specification", "PropertyValue.usage"};
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return r.has(mm::DERIVED); }), derived);
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return r.index == mm::UNINDEXED; }), derived);
    // These six are both hidden and contained, so the two expected sets below start from copies of
    // this one. A new proxy property has to be added here once, not in both places.
    Names const proxies{"ArchitectureInstance.specificationProxy", "ConnectorInstance.specificationProxy",
                        "NodeInstance.architectureProxy",          "NodeInstance.specificationProxy",
                        "PortInstance.specificationProxy",         "PropertyValue.propertyUsageProxy"};
    Names hidden = proxies;
    hidden.insert({"InstanceModel.p_Name", "InstanceModel.cachedWrapper"});
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return r.has(mm::HIDDEN); }), hidden);
    Names contained = proxies;
    contained.insert({"InstanceModel.instances", "InstanceModel.modelValueSets", "InstanceModel.mapping",
                      "Instance.propertyValues", "ValueSet.values", "PropertySetValue.values"});
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return r.containment; }), contained);

    // A default is set (a text or "none") exactly for the single-valued properties of a primitive
    // or enumeration type.
    std::set<std::u16string> const valueTypes{u"String",     u"Boolean", u"Integer64", u"UInteger8",
                                              u"UInteger64", u"ZxArray", u"SpecificationListener",
                                              u"ComputationSemantics", u"corvane.architecture.model.core.PortAction"};
    EXPECT_EQ(propertiesWhere([&](PropertyRow const& r) {
                  // A row is listed when the two sides agree, that is, when it breaks the rule. A
                  // single Boolean without a default gives true == true and is reported; a single
                  // value of a class type without a default gives false == true and passes.
                  bool const expectsDefault = r.kind == mm::SINGLE && valueTypes.count(r.type) != 0;
                  return expectsDefault == (r.defaultValue.kind == mm::DefaultValue::NOT_SET);
              }),
              Names{});
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return r.defaultValue.kind == mm::DefaultValue::TEXT; }),
              (Names{"AnalysisPropertyDefinition.semantics", "ArchitectureInstance.analysisCount", "Instance.current",
                     "InstanceModel.immediateUpdate", "InstanceModel.isStrict", "InstanceModel.normalizeUnits",
                     "PortInstance.Action", "PropertyValue.current", "PropertyValue.isDirty",
                     "PropertyValue.readOnly"}));
}

TEST(MetamodelTables, MapsAndMultimapsAreTheKeyedPropertiesAndOnlyInstancesAllowsRepeatedKeys)
{
    using mm::PropertyRow;
    // The two conditions must hold together: a map without a key is listed, and so is a key on a
    // property of any other kind.
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) {
                  return (r.key.property != nullptr) != (r.kind == mm::MAP || r.kind == mm::MULTIMAP);
              }),
              Names{});
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return r.kind == mm::MULTIMAP; }),
              Names{"InstanceModel.instances"});
    // The uniqueness flag is asked only of keyed rows, so whatever an unkeyed row holds there does
    // not matter.
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) { return r.key.property != nullptr && !r.key.unique; }),
              Names{"InstanceModel.instances"});
    EXPECT_EQ(propertiesWhere([](PropertyRow const& r) {
                  // The null test has to come first, because building a string from a null pointer
                  // is undefined behaviour and most properties have no key.
                  return r.key.property != nullptr &&
                         std::u16string(r.key.property) != u"corvane.internal.NamedElement.p_Name";
              }),
              Names{"Instance.propertyValues"});
    // Place 58 lies in the block of Instance, which starts at 56 and has its properties at 57 to
    // 60. Moving a member in front of it changes this number.
    mm::PropertyRow const& propertyValues = mm::PROPERTY_ROWS[rowAt(58)];
    EXPECT_EQ(std::u16string(propertyValues.key.property), u"ValueSet.parentSetUUID");
}

TEST(MetamodelTables, FeatureIndicesContinueAfterTheSuperclassWithoutGaps)
{
    // The first own index of a class: after the stored features of its superclass.
    std::map<std::u16string, int> const firstIndexAfter{
        {u"corvane.property.PropertyUsage", 10},   {u"corvane.internal.NamedElement", 5},
        {u"corvane.property.PropertySetOwner", 2}, {u"qm::zero::ModelElement", 1},
        {u"InstanceModel", 10},                    {u"Instance", 9},
    };
    for (mm::ClassRow const& cls : mm::CLASS_ROWS) {
        SCOPED_TRACE(narrow(cls.name));
        // The lookup throws for a superclass that is not listed, so a class with a new superclass
        // fails here until its first index is entered. The 10 for InstanceModel is two inherited
        // features and its own eight; the 9 for Instance is five and four.
        int next = firstIndexAfter.at(cls.superclass);
        // Stopping at the first other kind is enough because properties precede operations in a
        // block. A class without operations, such as PropertySetMapping, stops at the next class.
        for (std::size_t place = cls.place + 1; place < mm::PLACE_COUNT && kindAt(place) == PlaceKind::PROPERTY;
             ++place) {
            mm::PropertyRow const& row = mm::PROPERTY_ROWS[rowAt(place)];
            if (row.index != mm::UNINDEXED) {
                // The counter moves only for an indexed row, so a derived property between two
                // stored ones leaves no gap in the numbers. The assertion evaluates its arguments
                // once, which makes the increment inside it sound.
                EXPECT_EQ(row.index, next++) << narrow(row.name);
            }
        }
    }
}

TEST(MetamodelTables, EveryOppositeNamesAPropertyThatNamesItBack)
{
    // Keyed by the qualified name of the end that states the opposite. Both ends of a pair are
    // rows, so a pair adds two entries.
    std::map<std::u16string, std::u16string> opposites;
    for (mm::PropertyRow const& row : mm::PROPERTY_ROWS) {
        if (row.opposite != nullptr) {
            opposites[qualifiedPropertyName(row.place)] = row.opposite;
        }
    }
    EXPECT_EQ(opposites.size(), 22u);
    for (auto const& [end, other] : opposites) {
        auto const back = opposites.find(other);
        // Fatal, because the next line reads through the iterator. If A names B, then B must be a
        // key of the map and must lead back to A.
        ASSERT_NE(back, opposites.end()) << narrow(end) << " names " << narrow(other) << ", which has no opposite";
        EXPECT_EQ(back->second, end) << narrow(other);
    }
}

TEST(MetamodelTables, OperationFlagsBodiesAndMultiplicitiesAreTheListedOnes)
{
    using mm::OperationRow;
    EXPECT_EQ(operationsWhere([](OperationRow const& r) { return r.isStatic; }),
              (Names{"AnalysisPropertyDefinition.make", "ArchitectureInstance.newArchitectureInstance",
                     "ModelValueSet.newModelValueSet", "PropertySetValue.createFromUsage",
                     "PropertyValue.createFromUsage"}));
    EXPECT_EQ(operationsWhere([](OperationRow const& r) { return r.body == mm::NATIVE; }),
              Names{"AnalysisPropertyDefinition.make"});
    // These thirteen are the operations for which the woven registry must hold an invoker;
    // AnalysisPropertyDefinition.make has the other native body and gets none.
    EXPECT_EQ(operationsWhere([](OperationRow const& r) { return r.body == mm::NATIVE_INVOKER; }),
              (Names{"ArchitectureInstance.addInstanceForSpecification", "ArchitectureInstance.addInstanceToMap",
                     "ArchitectureInstance.createListener", "ArchitectureInstance.deleteInstance",
                     "ArchitectureInstance.startListener", "ArchitectureInstance.stopListener",
                     "Instance.getCachedValue", "Instance.hasValue", "InstanceModel.destroyCachedWrapper",
                     "InstanceModel.getName", "InstanceModel.releaseCachedWrapper", "InstanceModel.setName",
                     "NodeInstance.getArchitecture"}));
    EXPECT_EQ(operationsWhere([](OperationRow const& r) { return r.result.multiplicity != mm::ONE; }),
              (Names{"ArchitectureInstance.getPropertyUsagesForInstance",
                     "ModelValueSet.getPropertyUsagesForInstance", "ValueSet.getChildren"}));
    // Multiple results are never ordered, while the arguments below with more than one value are
    // all ordered. The weave test expects the same difference in the registry.
    EXPECT_EQ(operationsWhere([](OperationRow const& r) { return r.result.multiplicity == mm::MANY_ORDERED; }),
              Names{});

    Names manyArguments;
    for (mm::ArgumentRow const& row : mm::ARGUMENT_ROWS) {
        if (row.type.multiplicity != mm::ONE) {
            std::size_t op = row.place;
            // Steps back to the operation that owns the argument: from place 7 over 6 to 5 for the
            // first class. The loop ends because arguments always follow an operation, as the
            // block test checks.
            while (kindAt(op) != PlaceKind::OPERATION) {
                --op;
            }
            manyArguments.insert(narrow(owningClassName(op) + u"." + mm::OPERATION_ROWS[rowAt(op)].name + u"." +
                                        row.name));
            EXPECT_EQ(row.type.multiplicity, mm::MANY_ORDERED) << narrow(row.name);
        }
    }
    EXPECT_EQ(manyArguments, (Names{"ModelValueSet.addInstanceValueSet.usages", "PropertySetValue.populate.usages",
                                    "ValueSet.populate.usages"}));
}

} // namespace
