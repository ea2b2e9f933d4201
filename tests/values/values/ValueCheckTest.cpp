/*
 * Builds values of many types and shapes and checks which C++ types each may be read as, what a
 * read returns, and which type name a refusal reports. Values come from the create functions or,
 * where a test needs a special shape, from the raw constructor with the generic deleter, cloner,
 * comparator and hasher of the payload type. The central test crosses a table of values with a
 * table of checks; the tests after it look at single families such as enumerations, listeners and
 * elements. Reference counts are compared around creation and reading to show who owns what. The
 * last test withdraws a type from the shared registry and has to put it back for whatever runs
 * later in the process.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include <qm/zero/PrimitiveCollectionFactory.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/meta/EnumPropertySerializers.hpp>

#include "support/MessageExpectations.hpp"
#include "support/ValueFixture.hpp"

namespace {

using corvane::analysis::ComputationSemantics;
using corvane::analysis::SpecificationListener;
using qm::zero::AbstractPrimitiveCollection;
using qm::zero::ModelElement;
using qm::zero::Value;
using qm::zero::ValueMeta;
using valuetest::Circle;
using valuetest::Label;
using valuetest::Shape;
namespace meta = qm::zero::meta;
using CS = ComputationSemantics;
using Listener = std::shared_ptr<SpecificationListener>;
using corvane::architecture::model::core::PortAction;

// The result points at an int and not at an array, so it may be compared and stored but not used
// as an array. The address alone makes two handles equal or different.
zxArray_tag* fakeArray(int& storage) {
    return reinterpret_cast<zxArray_tag*>(&storage);
}

// Wraps a container that belongs to the value itself. The container is moved to the heap, and the
// deleter for the same C is handed over with it, so payload and functions have to be instantiated
// for one type. The kind must fit C: SEQUENCE for a vector, SET for a std::set.
template <class C>
Value standalone(int32_t kind, C container, meta::Type const& type = valuetest::computationSemanticsType()) {
    Value v(ValueMeta(type, kind), new C(std::move(container)),
            &Value::genericDeleter<C>, &Value::genericCloner<C>, &Value::genericComparator<C>, nullptr,
            &Value::genericHasher<C>);
    // The kind alone does not tell a standalone container from a live collection; this flag does.
    // Without it a sequence value counts as live, as the row "live listener sequence" in the table
    // below shows.
    v.setUnmanaged();
    // extract() relies on this function to split the container into single values.
    v.setExtractor(&Value::typeMapperBasedExtractor<C>);
    return v;
}

// A value of another enumeration, as the framework builds one.
Value colourValue(long enumerator) {
    // The number is stored in a full unsigned long and need not belong to a declared enumerator:
    // 257 is used below to see what a read as a byte keeps.
    return Value(ValueMeta(valuetest::colour(), ValueMeta::SINGLE), new unsigned long(static_cast<unsigned long>(enumerator)),
                 &Value::genericDeleter<unsigned long>, &Value::genericCloner<unsigned long>,
                 &Value::genericComparator<unsigned long>, nullptr, &Value::genericHasher<unsigned long>);
}

// The model is declared first because the two elements are created in it. The int only lends its
// address to fakeArray and has to live as long as the values that hold that address.
class ValueCheckTest : public ::testing::Test {
protected:
    qm::zero::Model model = qm::zero::Model::create(u"checks");
    Circle circle = Circle::create(model);
    Label label = Label::create(model);
    int arrayStorage = 0;
};

// Crosses each row with each column: a check named in the row's accepted set must pass, any other
// must raise an error naming the type of the value. A new row or column is therefore tested
// against the whole table, and a new column must be added to the accepted set of the rows that
// pass it.
TEST_F(ValueCheckTest, EachValueKindPassesExactlyTheChecksOfItsTypes) {
    using Check = std::function<void(Value const&)>;
    struct Column {
        // The name is a key as well as a trace label: the rows refer to a column by exactly this
        // text.
        char const* name;
        Check check;
    };
    std::vector<Column> const columns{
        {"text", [](Value const& v) { v.checkCompatible<std::u16string>(); }},
        {"bool", [](Value const& v) { v.checkCompatible<bool>(); }},
        {"array", [](Value const& v) { v.checkCompatible<zxArray_tag*>(); }},
        {"int64", [](Value const& v) { v.checkCompatible<long>(); }},
        {"uint8", [](Value const& v) { v.checkCompatible<unsigned char>(); }},
        {"uint64", [](Value const& v) { v.checkCompatible<unsigned long>(); }},
        {"semantics", [](Value const& v) { v.checkCompatible<CS>(); }},
        {"optional", [](Value const& v) { v.checkCompatible<boost::optional<CS>>(); }},
        {"vector", [](Value const& v) { v.checkCompatible<std::vector<CS>>(); }},
        {"set", [](Value const& v) { v.checkCompatible<std::set<CS>>(); }},
        {"port action", [](Value const& v) { v.checkCompatible<PortAction>(); }},
        {"listener", [](Value const& v) { v.checkCompatible<Listener>(); }},
        {"optional listener", [](Value const& v) { v.checkCompatible<boost::optional<Listener>>(); }},
        {"listener list", [](Value const& v) { v.checkCompatible<std::vector<Listener>>(); }},
        {"listener set", [](Value const& v) { v.checkCompatible<std::set<Listener>>(); }},
        {"live", [](Value const& v) { v.checkCompatible<AbstractPrimitiveCollection&>(); }},
        {"element", [](Value const& v) { v.checkCompatible<ModelElement>(); }},
        {"Shape", [](Value const& v) { v.checkCompatible<Shape>(); }},
        {"Circle", [](Value const& v) { v.checkCompatible<Circle>(); }},
        {"Label", [](Value const& v) { v.checkCompatible<Label>(); }},
    };

    meta::Type const semantics = valuetest::computationSemanticsType();
    meta::EnumPropertySerializerAsName<CS> const serializer(semantics);
    struct Row {
        char const* name;
        Value value;
        // Names of the columns whose check passes. A misspelt name matches no column, so the check
        // it was meant for is expected to throw.
        std::set<std::string> accepted;
    };
    std::vector<Row> rows;
    rows.push_back({"String", Value::createPrimitiveValue<std::u16string>(valuetest::standard(u"String"), u"abc"), {"text"}});
    rows.push_back({"Boolean", Value::createPrimitiveValue<bool>(valuetest::standard(u"Boolean"), true), {"bool"}});
    rows.push_back({"ZxArray",
                    Value::createPrimitiveValue<zxArray_tag*>(valuetest::standard(u"ZxArray"), fakeArray(arrayStorage)),
                    {"array"}});
    // Plain integers are not converted between widths: an Integer64 value passes the int64 check
    // only, although -5 or 7 would fit elsewhere.
    rows.push_back({"Integer64", Value::createPrimitiveValue<long>(valuetest::standard(u"Integer64"), -5L), {"int64"}});
    rows.push_back({"UInteger8", Value::createPrimitiveValue<unsigned char>(valuetest::standard(u"UInteger8"), 7), {"uint8"}});
    rows.push_back({"UInteger64", Value::createPrimitiveValue<unsigned long>(valuetest::standard(u"UInteger64"), 9ul), {"uint64"}});
    // An enumeration value passes the checks of all three integer types, unlike a plain integer,
    // and those of its own enumeration, plain and optional.
    rows.push_back({"enumerator", Value::createPrimitiveValue<CS>(semantics, CS::DEPENDENT),
                    {"int64", "uint8", "uint64", "semantics", "optional"}});
    // The empty optional still carries the enumeration as its type, but only the optional check
    // takes it: there is no number to hand to the others.
    rows.push_back({"no enumerator", serializer.createEmptyOptionalValue(semantics), {"optional"}});
    // The integer checks ask whether the type is an enumeration, not which one. The semantics and
    // optional checks insist on their own.
    rows.push_back({"other enumeration", colourValue(257), {"int64", "uint8", "uint64"}});
    rows.push_back({"port action", Value::createPrimitiveValue<PortAction>(valuetest::portActionType(), PortAction{1}),
                    {"int64", "uint8", "uint64", "port action"}});
    // A standalone container passes only the check for its own shape: a vector is not accepted as
    // a set, nor either of them as a live collection or a single enumerator.
    rows.push_back({"standalone sequence", standalone(ValueMeta::SEQUENCE, std::vector<CS>{CS::DEPENDENT}), {"vector"}});
    rows.push_back({"standalone set", standalone(ValueMeta::SET, std::set<CS>{CS::DEPENDENT}), {"set"}});
    // The value gets the address of the collection and no deleter, so the circle remains its
    // owner.
    rows.push_back({"live sequence", Value(ValueMeta(valuetest::radiiProperty()), &circle.radii()), {"live"}});
    // This collection belongs to the test. The pointer must keep it alive through the loops below,
    // since the row holds only its address.
    std::unique_ptr<qm::zero::AbstractOwnedCollection> const liveSet(
        qm::zero::internal::createPrimitiveCollection<CS>(circle, valuetest::unorderedSemanticsProperty()));
    rows.push_back({"live set", Value(ValueMeta(valuetest::unorderedSemanticsProperty()), liveSet.get()), {"live"}});
    rows.push_back({"listener", Value::createPrimitiveValue<Listener>(valuetest::listenerType(), valuetest::makeListener()),
                    {"listener", "optional listener"}});
    // A value without a listener passes the optional check alone, whereas a present listener
    // passes both the plain and the optional one.
    rows.push_back({"no listener", Value(ValueMeta(valuetest::listenerType(), ValueMeta::NO_VALUE)), {"optional listener"}});
    rows.push_back({"standalone listener list",
                    standalone(ValueMeta::SEQUENCE, std::vector<Listener>{valuetest::makeListener()}, valuetest::listenerType()),
                    {"listener list"}});
    rows.push_back({"standalone listener set",
                    standalone(ValueMeta::SET, std::set<Listener>{valuetest::makeListener()}, valuetest::listenerType()),
                    {"listener set"}});
    // A listener-typed sequence value that stands for a live collection is no standalone list.
    rows.push_back({"live listener sequence", Value(ValueMeta(valuetest::listenerType(), ValueMeta::SEQUENCE)), {"live"}});
    // The property is typed by Shape, but a living element brings its own class, so the check for
    // Circle passes as well.
    rows.push_back({"Circle", Value::createElementValue<Circle>(valuetest::shapeProperty(), circle), {"element", "Shape", "Circle"}});
    // Without an element the type can only be Shape itself. A Shape need not be a Circle, so that
    // check fails here and in the next row, where the kind is SINGLE but the handle is null.
    rows.push_back({"no Shape", Value(ValueMeta(Shape::metaClass(), ValueMeta::NO_VALUE)), {"element", "Shape"}});
    rows.push_back({"null Shape", Value::createElementValue<Shape>(valuetest::shapeProperty(), Shape()), {"element", "Shape"}});
    rows.push_back({"Label", Value::createElementValue<Label>(valuetest::labelProperty(), label), {"element", "Label"}});

    for (Row const& row : rows) {
        std::u16string const actual = valuetest::qualifiedName(row.value.getType());
        // Each refusal must mention this name, so a value whose type has none ends the test before
        // its checks run.
        ASSERT_FALSE(actual.empty()) << row.name;
        for (Column const& column : columns) {
            SCOPED_TRACE(std::string(row.name) + " read as " + column.name);
            // For example, the row "enumerator" lists "uint8", so that check must not throw; it
            // does not list "vector", so that one must raise an error with the name of the
            // enumeration.
            if (row.accepted.count(column.name))
                EXPECT_NO_THROW(column.check(row.value));
            else
                EXPECT_TRUE(valuetest::raisesCannotCast([&] { column.check(row.value); }, actual));
        }
    }
}

// An enumerator is kept as a 64-bit cell, and each integer read takes its result from that cell.
TEST_F(ValueCheckTest, IntegerReadsOfEnumeratorsTakeTheSignExtendedCell) {
    meta::Type const semantics = valuetest::computationSemanticsType();
    Value const dependent = Value::createPrimitiveValue<CS>(semantics, CS::DEPENDENT);
    EXPECT_EQ(dependent.getValue<long>(), 1);
    EXPECT_EQ(dependent.getValue<unsigned long>(), 1u);
    EXPECT_EQ(dependent.getValue<unsigned char>(), 1);
    EXPECT_EQ(dependent.getValue<CS>(), CS::DEPENDENT);

    // Only the lowest 8 bits of an enumerator fit a byte.
    EXPECT_EQ(colourValue(257).getValue<unsigned char>(), 1);
    // 257 is 0x101: the byte read above keeps 0x01, while the wide read returns the whole number.
    EXPECT_EQ(colourValue(257).getValue<long>(), 257);

    // A negative number shows how the cell is widened. The raw payload must hold the 64-bit
    // pattern of -3; if a 32-bit number were extended with zeros, the read as long would return
    // 4294967293.
    Value const negative = Value::createPrimitiveValue<CS>(semantics, static_cast<CS>(-3));
    EXPECT_EQ(*static_cast<unsigned long const*>(negative.getPayload()), static_cast<unsigned long>(-3L));
    EXPECT_EQ(negative.getValue<long>(), -3);
    EXPECT_EQ(negative.getValue<CS>(), static_cast<CS>(-3));
}

// A second enumeration type goes through the same cell, which shows that the widening is not tied
// to ComputationSemantics while the type check still keeps the two apart.
TEST_F(ValueCheckTest, PortActionsTravelAsSignExtendedCellsOfTheirOwnType) {
    meta::Type const portAction = valuetest::portActionType();
    Value const provide = Value::createPrimitiveValue<PortAction>(portAction, PortAction{1});
    EXPECT_EQ(provide.getType(), portAction);
    EXPECT_EQ(provide.getValue<PortAction>(), PortAction{1});
    // Building from PortAction or from an unsigned long of the same type must lead to the same
    // cell, here 1, or the comparison would fail.
    EXPECT_TRUE(provide.equals(Value::createPrimitiveValue<unsigned long>(portAction, 1ul)));

    Value const negative = Value::createPrimitiveValue<PortAction>(portAction, PortAction{-2});
    // Sign extension again: -2 fills the upper half of the cell with ones, and both reads recover
    // -2 from it.
    EXPECT_EQ(*static_cast<unsigned long const*>(negative.getPayload()), static_cast<unsigned long>(-2L));
    EXPECT_EQ(negative.getValue<long>(), -2);
    EXPECT_EQ(negative.getValue<PortAction>(), PortAction{-2});

    // The value has a type and a kind but no payload, and the read falls back to the number 0.
    EXPECT_EQ(Value(ValueMeta(portAction, ValueMeta::SINGLE)).getValue<PortAction>(), PortAction{0});
    // Another enumeration's value is no port action, and the error names that enumeration.
    EXPECT_TRUE(valuetest::raisesCannotCast(
        [] { Value::createPrimitiveValue<CS>(valuetest::computationSemanticsType(), CS::DEPENDENT).getValue<PortAction>(); },
        valuetest::qualifiedName(valuetest::computationSemanticsType())));
}

// The metamodel registers the listener type under this fixed text; the check asks the registry
// about the run-time type name, so the two must be the same text.
TEST(ListenerTypeIdTest, TheCheckedNameIsTheOneTheMetamodelRegisters) {
    // This is the mangled name of the Itanium C++ ABI, in which a length precedes each identifier,
    // such as 21 for SpecificationListener. Renaming the class, moving it to another namespace or
    // using a standard library that nests shared_ptr in an inline namespace changes the text.
    EXPECT_STREQ(typeid(Listener).name(), "St10shared_ptrIN7corvane8analysis21SpecificationListenerEE");
}

TEST_F(ValueCheckTest, ListenerFormsReadTheirPointers) {
    Listener const first = valuetest::makeListener();
    Listener const second = valuetest::makeListener();
    meta::Type const type = valuetest::listenerType();

    // A plain listener can be read as an optional, which then holds the same pointer.
    EXPECT_TRUE(Value::createPrimitiveValue<Listener>(type, first).getValue<boost::optional<Listener>>() == first);
    // NO_VALUE turns into an empty optional, not into one that holds a null pointer.
    EXPECT_FALSE(Value(ValueMeta(type, ValueMeta::NO_VALUE)).getValue<boost::optional<Listener>>().has_value());

    // One pointer occurs twice and the list does not start with the first one created, so a read
    // that dropped duplicates or sorted the pointers would be noticed.
    std::vector<Listener> const list{second, first, second};
    EXPECT_EQ(standalone(ValueMeta::SEQUENCE, list, type).getValue<std::vector<Listener>>(), list);
    // The order inside the set follows the addresses and may differ between runs. Comparing whole
    // sets avoids relying on it.
    std::set<Listener> const set{first, second};
    EXPECT_EQ(standalone(ValueMeta::SET, set, type).getValue<std::set<Listener>>(), set);

    // The extractor splits a list into single pointer values, in order.
    std::vector<Value> const singles = standalone(ValueMeta::SEQUENCE, list, type).extract();
    // The size is asserted, as the lines below index the result.
    ASSERT_EQ(singles.size(), 3u);
    EXPECT_EQ(singles[0].getValue<Listener>(), second);
    EXPECT_EQ(singles[1].getValue<Listener>(), first);
    EXPECT_EQ(singles[2].getValue<Listener>(), second);
}

// Every integer type may build a value typed by an enumeration; whatever it is built from, the
// value holds the 64-bit cell that every read of an enumeration value takes.
TEST_F(ValueCheckTest, IntegerValuesTypedByAnEnumerationHoldTheCell) {
    meta::Type const semantics = valuetest::computationSemanticsType();
    Value const expected = Value::createPrimitiveValue<CS>(semantics, CS::DEPENDENT);
    // The width of the source type must not decide the size of the payload. Were the unsigned char
    // stored as one byte, a read of the 64-bit cell would run past the end of its storage.
    Value const values[] = {
        Value::createPrimitiveValue<unsigned char>(semantics, 1),
        Value::createPrimitiveValue<long>(semantics, 1L),
        Value::createPrimitiveValue<unsigned long>(semantics, 1ul),
    };
    for (Value const& v : values) {
        EXPECT_EQ(v.getValue<CS>(), CS::DEPENDENT);
        EXPECT_EQ(v.getValue<long>(), 1);
        EXPECT_EQ(v.getValue<unsigned long>(), 1u);
        EXPECT_EQ(v.getValue<unsigned char>(), 1);
        // Equality is tried from both sides, and the hashes must agree too, so that the type a
        // value was built from leaves no trace.
        EXPECT_TRUE(v.equals(expected));
        EXPECT_TRUE(expected.equals(v));
        EXPECT_EQ(v.hash(), expected.hash());
    }
    // A byte value of its own type keeps its byte.
    Value const byte = Value::createPrimitiveValue<unsigned char>(valuetest::standard(u"UInteger8"), 200);
    // 200 lies above 127, so a detour through a signed byte would show up as -56.
    EXPECT_EQ(byte.getValue<unsigned char>(), 200);
}

// A value may know its type and hold no payload. Reading it must not follow the null pointer but
// return the empty datum of the requested type: empty text, zero, or a null pointer or handle.
TEST_F(ValueCheckTest, ReadsWithoutPayloadYieldTheEmptyDatum) {
    auto const bare = [](char16_t const* type) { return Value(ValueMeta(valuetest::standard(type), ValueMeta::SINGLE)); };
    EXPECT_EQ(bare(u"String").getValue<std::u16string>(), u"");
    EXPECT_EQ(bare(u"Integer64").getValue<long>(), 0);
    EXPECT_EQ(bare(u"UInteger8").getValue<unsigned char>(), 0);
    // By this read alone, a missing payload cannot be told from a stored INDEPENDENT.
    EXPECT_EQ(Value(ValueMeta(valuetest::computationSemanticsType(), ValueMeta::SINGLE)).getValue<CS>(), CS::INDEPENDENT);
    EXPECT_EQ(Value(ValueMeta(valuetest::listenerType(), ValueMeta::SINGLE)).getValue<Listener>(), nullptr);
    EXPECT_EQ(Value(ValueMeta(Shape::metaClass(), ValueMeta::NO_VALUE)).getValue<Shape>().getImpl(), nullptr);
}

TEST_F(ValueCheckTest, PlainReadsReturnTheStoredDatum) {
    EXPECT_EQ(Value::createPrimitiveValue<std::u16string>(valuetest::standard(u"String"), u"abc").getValue<std::u16string>(),
              u"abc");
    EXPECT_TRUE(Value::createPrimitiveValue<bool>(valuetest::standard(u"Boolean"), true).getValue<bool>());
    EXPECT_EQ(Value::createPrimitiveValue<zxArray_tag*>(valuetest::standard(u"ZxArray"), fakeArray(arrayStorage))
                  .getValue<zxArray_tag*>(),
              fakeArray(arrayStorage));
    // With all bits set, a read that narrowed the number would return something else.
    EXPECT_EQ(Value::createPrimitiveValue<unsigned long>(valuetest::standard(u"UInteger64"), ~0ul).getValue<unsigned long>(),
              ~0ul);

    // The live collection is the feature's own collection object.
    Value const live(ValueMeta(valuetest::radiiProperty()), &circle.radii());
    // Addresses are compared, since an equal copy of the collection would not be enough: changes
    // made through the reference have to reach the feature of the circle.
    EXPECT_EQ(&live.getValue<AbstractPrimitiveCollection&>(), &circle.radii());

    // The listener pointer shares ownership.
    Listener const listener = valuetest::makeListener();
    Value const held = Value::createPrimitiveValue<Listener>(valuetest::listenerType(), listener);
    // One count is the local pointer, the other the payload of the value. The read below adds a
    // third and leaves the payload in place.
    EXPECT_EQ(listener.use_count(), 2);
    Listener const read = held.getValue<Listener>();
    EXPECT_EQ(read, listener);
    EXPECT_EQ(listener.use_count(), 3);
}

TEST_F(ValueCheckTest, ElementReadsCountOneMoreReferenceAndKeepTheSubclass) {
    Value const value = Value::createElementValue<Circle>(valuetest::shapeProperty(), circle);
    EXPECT_EQ(value.getType(), Circle::metaClass());
    // Taken after the value was built, so the reference held by the value is already included.
    int32_t const before = circle.getImpl()->getRefCount();
    {
        Shape const asShape = value.getValue<Shape>();
        ModelElement const asElement = value.getValue<ModelElement>();
        EXPECT_EQ(asShape.getImpl(), circle.getImpl());
        EXPECT_EQ(asElement.getImpl(), circle.getImpl());
        // Each of the two handles adds one reference, whatever class it was read as; both give
        // theirs back at the end of the block.
        EXPECT_EQ(circle.getImpl()->getRefCount(), before + 2);
    }
    EXPECT_EQ(circle.getImpl()->getRefCount(), before);

    // A Circle is no Label; the error names the value's own class.
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { value.getValue<Label>(); }, valuetest::qualifiedName(Circle::metaClass())));
}

TEST_F(ValueCheckTest, ElementValueOfANullHandleIsTypedByTheProperty) {
    Value const value = Value::createElementValue<Shape>(valuetest::shapeProperty(), Shape());
    EXPECT_EQ(value.getKind(), ValueMeta::SINGLE);
    // There is no element whose class could be asked, so the type comes from the property, and the
    // value stays SINGLE instead of becoming NO_VALUE.
    EXPECT_EQ(value.getType(), valuetest::shapeProperty()->getType());
    EXPECT_EQ(value.getValue<Shape>().getImpl(), nullptr);
}

// Creation runs a type check of its own, so a mismatch shows when the value is made and not first
// when it is read. With a null handle the type of the property is checked, with a living element
// the class of that element.
TEST_F(ValueCheckTest, CreatingAValueOfTheWrongTypeRaisesAndLeaksNothing) {
    int32_t const refsBefore = circle.getImpl()->getRefCount();
    // Circle.radii is typed "UInteger64", not by a class.
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { Value::createElementValue<Circle>(valuetest::radiiProperty(), Circle()); },
                                            valuetest::qualifiedName(valuetest::standard(u"UInteger64"))));
    // A dead or absent Label typed by a Shape property is refused by the Label check.
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { Value::createElementValue<Label>(valuetest::shapeProperty(), Label()); },
                                            valuetest::qualifiedName(Shape::metaClass())));
    // A live Circle is typed by its own class, which conforms to Shape but not to Label's class.
    EXPECT_NO_THROW(Value::createElementValue<Shape>(valuetest::labelProperty(), circle));
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { Value::createPrimitiveValue<bool>(valuetest::standard(u"String"), true); },
                                            valuetest::qualifiedName(valuetest::standard(u"String"))));
    // An enumeration value reads as an integer, but the reverse does not hold: an enumerator may
    // not be given a plain integer type.
    EXPECT_TRUE(valuetest::raisesCannotCast(
        [&] { Value::createPrimitiveValue<CS>(valuetest::standard(u"UInteger64"), CS::DEPENDENT); },
        valuetest::qualifiedName(valuetest::standard(u"UInteger64"))));
    // The only value made from the circle here was a temporary, and its reference must be gone
    // again.
    EXPECT_EQ(circle.getImpl()->getRefCount(), refsBefore);
}

TEST_F(ValueCheckTest, AStandardTypeOnceFoundIsNeverLookedUpAgain) {
    Value const number = Value::createPrimitiveValue<long>(valuetest::standard(u"Integer64"), 4L);
    // This first check finds the type and fills the shared handle; the withdrawal below can
    // therefore no longer affect checks for long.
    number.checkCompatible<long>();
    auto* registry = meta::MetaRegistry::getInstance();
    ASSERT_TRUE(registry->withdrawPrimitiveType(u"Integer64"));
    // Any exception is turned into false here, so control always reaches the line that restores
    // the type. Otherwise later tests in this process would run without Integer64 in the registry.
    bool const stillAccepted = [&] {
        try {
            number.checkCompatible<long>();
            return true;
        } catch (...) {
            return false;
        }
    }();
    registry->restorePrimitiveType(u"Integer64");
    EXPECT_TRUE(stillAccepted);
}

} // namespace
