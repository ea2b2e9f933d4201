/*
 * Checks that message keys store the right catalog, key name and arguments, and that they own what
 * they store. A table of factories covers the key classes, and expectArguments compares both the
 * alternative and the value of each argument. Separate tests cover the reading limits of array and
 * string_view inputs and the independence of copies. Keys are looked at through their BaseMsgID
 * base, so whatever a key adds must live in that base.
 */
#include "component_Zemlo/catalog_class/key_InvalidHandle.hpp"
#include "qm0/messages/Messages.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using resource_core::BaseMsgID;
using Argument = BaseMsgID::Argument;
namespace msg = qm0::messages;

// The three makers pick the alternative by position: 0 for a number, 1 for 8-bit text, 2 for
// UTF-16 text. Reordering the alternatives of Argument requires the same change here.
Argument integer(long value) { return Argument(std::in_place_index<0>, value); }
Argument text8(std::string value) { return Argument(std::in_place_index<1>, std::move(value)); }
Argument text16(std::u16string value) { return Argument(std::in_place_index<2>, std::move(value)); }

struct KeyCase {
    char const* label;
    // Returns the base by value, so a key is sliced to BaseMsgID before the checks see it.
    std::function<BaseMsgID()> make;
    char const* catalog;
    char const* key;
    std::vector<Argument> arguments;
};

// Each argument compared with its alternative, so that u"" and 0 or u"x" and "x" differ.
void expectArguments(std::vector<Argument> const& actual, std::vector<Argument> const& expected) {
    // A fatal check, because the loop indexes both vectors by the size of the first. It leaves
    // this function but not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Comparing the index separately makes a failure show whether the wrong kind of argument
        // was stored or just a wrong value.
        EXPECT_EQ(actual[i].index(), expected[i].index()) << "argument " << i;
        EXPECT_TRUE(actual[i] == expected[i]) << "argument " << i;
    }
}

std::vector<KeyCase> keyCases() {
    // Exactly three units with no terminator, so the array length is the sole limit on reading it.
    char16_t const withoutNul[3] = {u'a', u'b', u'c'};
    // Eight units: Z, x, NUL, r, r, a, y and the closing NUL. Reading stops at the first NUL,
    // which leaves "Zx".
    char16_t const embeddedNul[8] = u"Zx\0rray";
    // The two local arrays are captured by copy and keep their array type inside the lambda, so
    // the key's constructor still sees their lengths of 3 and 8. The std::u16string row differs
    // from the array rows: its length of 3 is given explicitly, so the NUL in the middle is kept.
    return {
        {"NoSuchType from an 8-unit array", [] { return msg::NoSuchType(u"ZxArray"); }, "qm0:messages", "NoSuchType",
         {text16(u"ZxArray")}},
        {"NoSuchType from a 10-unit array", [] { return msg::NoSuchType(u"Integer64"); }, "qm0:messages", "NoSuchType",
         {text16(u"Integer64")}},
        {"NoSuchType from an 11-unit array", [] { return msg::NoSuchType(u"UInteger64"); }, "qm0:messages",
         "NoSuchType", {text16(u"UInteger64")}},
        {"NoSuchType stops at an embedded NUL", [embeddedNul] { return msg::NoSuchType(embeddedNul); }, "qm0:messages",
         "NoSuchType", {text16(u"Zx")}},
        {"NoSuchType keeps within an array without NUL", [withoutNul] { return msg::NoSuchType(withoutNul); },
         "qm0:messages", "NoSuchType", {text16(u"abc")}},
        {"InvalidValue", [] { return msg::InvalidValue(); }, "qm0:messages", "InvalidValue", {}},
        {"CannotCastIncompatibleTypes from UTF-16",
         [] { return msg::CannotCastIncompatibleTypes(std::u16string(u"corvane.analysis.ValueSet")); }, "qm0:messages",
         "CannotCastIncompatibleTypes", {text16(u"corvane.analysis.ValueSet")}},
        {"CannotCastIncompatibleTypes from 8-bit",
         [] { return msg::CannotCastIncompatibleTypes(std::string("corvane.internal.analysis.ComputationSemantics")); },
         "qm0:messages", "CannotCastIncompatibleTypes", {text8("corvane.internal.analysis.ComputationSemantics")}},
        {"CannotCastIncompatibleTypes keeps an empty UTF-16 name as text",
         [] { return msg::CannotCastIncompatibleTypes(std::u16string()); }, "qm0:messages",
         "CannotCastIncompatibleTypes", {text16(u"")}},
        {"CannotCastIncompatibleTypes copies a name with NULs whole",
         [] { return msg::CannotCastIncompatibleTypes(std::u16string(u"a\0b", 3)); }, "qm0:messages",
         "CannotCastIncompatibleTypes", {text16(std::u16string(u"a\0b", 3))}},
        {"CannotCreateWithoutModel", [] { return msg::CannotCreateWithoutModel(); }, "qm0:messages",
         "CannotCreateWithoutModel", {}},
        {"CannotModifyProxy", [] { return msg::CannotModifyProxy(); }, "qm0:messages", "CannotModifyProxy", {}},
        {"UniquenessConstraint", [] { return msg::UniquenessConstraint(); }, "qm0:messages", "UniquenessConstraint", {}},
        {"CannotCreateCrossModelAssociation", [] { return msg::CannotCreateCrossModelAssociation(); }, "qm0:messages",
         "CannotCreateCrossModelAssociation", {}},
        {"CannotAddIncompatibleTypes: offered class first",
         [] {
             // Both arguments have the same type, so swapping them would compile; the order in
             // this row is what pins it down.
             return msg::CannotAddIncompatibleTypes(std::u16string(u"corvane.analysis.PortInstance"),
                                                    std::u16string(u"corvane.analysis.NodeInstance"));
         },
         "qm0:messages", "CannotAddIncompatibleTypes",
         {text16(u"corvane.analysis.PortInstance"), text16(u"corvane.analysis.NodeInstance")}},
        {"CannotAddNonExistentObject", [] { return msg::CannotAddNonExistentObject(); }, "qm0:messages",
         "CannotAddNonExistentObject", {}},
        {"CannotAddSecondObject", [] { return msg::CannotAddSecondObject(); }, "qm0:messages", "CannotAddSecondObject",
         {}},
        {"InvalidHandle", [] { return component_Zemlo::catalog_class::key_InvalidHandle(); }, "Zemlo:class",
         "InvalidHandle", {}},
    };
}

TEST(MessageKeys, EveryKeyHasItsCatalogKeyAndArguments) {
    for (KeyCase const& c : keyCases()) {
        // Adds the row's label to failures, including those reported from inside expectArguments.
        SCOPED_TRACE(c.label);
        BaseMsgID const message = c.make();
        EXPECT_EQ(message.getCatalog(), c.catalog);
        EXPECT_EQ(message.getKey(), c.key);
        expectArguments(message.getArguments(), c.arguments);
    }
}

TEST(MessageKeys, TypeNameArrayIsReadWithinItsBounds) {
    // On the stack beside other data, so that a read past the array shows in the sanitizer build.
    char16_t const unterminated[7] = {u'Z', u'x', u'A', u'r', u'r', u'a', u'y'};
    char16_t const after[2] = {u'!', u'!'};
    msg::NoSuchType const message(unterminated);
    expectArguments(message.getArguments(), {text16(u"ZxArray")});
    EXPECT_EQ(after[0], u'!');
}

TEST(MessageKeys, GenericConstructorFillsIntegerZerosAndCopiesOnlyTheViewedText) {
    // Views that do not end at a NUL: exactly the viewed characters are taken.
    std::string const buffer = "qm0:messagesUniquenessConstraintXYZ";
    // The first 12 characters are the catalog and the next 20 are the key, followed by XYZ.
    // Reading either view up to a NUL would give "qm0:messagesUniquenessConstraintXYZ" or
    // "UniquenessConstraintXYZ". The count of 2 yields two integer arguments, both zero.
    BaseMsgID const two(std::string_view(buffer).substr(0, 12), std::string_view(buffer).substr(12, 20), 2);
    EXPECT_EQ(two.getCatalog(), "qm0:messages");
    EXPECT_EQ(two.getKey(), "UniquenessConstraint");
    expectArguments(two.getArguments(), {integer(0), integer(0)});

    // A count of zero leaves the argument list empty.
    BaseMsgID const none("Zemlo:class", "InvalidHandle", 0);
    EXPECT_TRUE(none.getArguments().empty());
}

TEST(MessageKeys, CopyIsIndependentOfItsSource) {
    auto source = std::make_unique<msg::CannotAddIncompatibleTypes>(std::u16string(u"corvane.analysis.ValueSet"),
                                                                     std::u16string(u"corvane.analysis.Instance"));
    msg::CannotAddIncompatibleTypes const copy(*source);
    // Copies the base part alone, which must be as complete and independent as the copy of the
    // whole key.
    BaseMsgID const sliced(*source);
    source.reset(); // a shared buffer would now dangle (the sanitizer build sees it)

    // The cast gives both list elements the same pointer type, which the braced list needs in
    // order to deduce its element type.
    for (BaseMsgID const* m : {static_cast<BaseMsgID const*>(&copy), &sliced}) {
        EXPECT_EQ(m->getCatalog(), "qm0:messages");
        EXPECT_EQ(m->getKey(), "CannotAddIncompatibleTypes");
        expectArguments(m->getArguments(), {text16(u"corvane.analysis.ValueSet"), text16(u"corvane.analysis.Instance")});
    }
}

} // namespace
