/*
 * Tests the serializers that turn values into UTF-16 text and back, for an enumeration in three
 * written forms and for a shared pointer. The typed calls convert between text and enumerators,
 * and the layer above wraps the results in Value objects after checking their meta type. Bad text
 * must raise bad_lexical_cast, while a wrong type must raise the cannot-cast message naming the
 * offending type. Public identifiers, the global locale and the serializer registry are state
 * beyond a single serializer, so tests that change the first two put them back.
 */
#include <climits>
#include <locale>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gtest/gtest.h>

#include <qm/zero/meta/EnumPropertySerializers.hpp>

#include "support/MessageExpectations.hpp"
#include "support/ValueFixture.hpp"

namespace {

using corvane::analysis::ComputationSemantics;
using qm::zero::Value;
using qm::zero::ValueMeta;
namespace meta = qm::zero::meta;

using Serializer = meta::DefaultPropertySerializer<ComputationSemantics>;

// The three written forms of an enumerator. A new entry needs a case in make and a label in
// formName, where an unlisted form would read as "public id".
enum class Form { NAME, VALUE, PUBLIC_ID };

// Returns the base type, so the tests run the same calls on each form through virtual dispatch.
// The null return is reached just for a value outside the three enumerators.
std::unique_ptr<Serializer> make(Form form) {
    meta::Type const type = valuetest::computationSemanticsType();
    switch (form) {
    case Form::NAME:
        return std::make_unique<meta::EnumPropertySerializerAsName<ComputationSemantics>>(type);
    case Form::VALUE:
        return std::make_unique<meta::EnumPropertySerializerAsValue<ComputationSemantics>>(type);
    case Form::PUBLIC_ID:
        return std::make_unique<meta::EnumPropertySerializerAsPublicId<ComputationSemantics>>(type);
    }
    return nullptr;
}

char const* formName(Form form) {
    return form == Form::NAME ? "name" : form == Form::VALUE ? "value" : "public id";
}

// Which bad_lexical_cast a bad text raises: without types (no literal) or std::string -> int
// (malformed number).
enum class Cast { UNTYPED, STRING_TO_INT };

::testing::AssertionResult raisesBadCast(Serializer const& s, std::u16string const& text, Cast expected) {
    // The order of handlers matters: bad_lexical_cast derives from std::exception, so the general
    // handler would take it if it came first. Text that parses without an exception falls through
    // to the failure at the end.
    try {
        s.parseTypedValue(text);
    } catch (boost::bad_lexical_cast const& e) {
        // A default-constructed bad_lexical_cast reports void for both types, which is how an
        // unknown literal is told from a number that could not be read.
        bool const untyped = e.source_type() == typeid(void) && e.target_type() == typeid(void);
        bool const stringToInt = e.source_type() == typeid(std::string) && e.target_type() == typeid(int);
        if ((expected == Cast::UNTYPED && untyped) || (expected == Cast::STRING_TO_INT && stringToInt))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "bad_lexical_cast of other types: " << e.source_type().name()
                                             << " -> " << e.target_type().name();
    } catch (std::exception const& e) {
        return ::testing::AssertionFailure() << "raised " << e.what();
    }
    return ::testing::AssertionFailure() << "text was accepted";
}

class SerializerTest : public ::testing::Test {
protected:
    // Public identifiers sit on the shared literals, not on the serializer, so they would carry
    // over into the next test if they were not cleared here.
    void TearDown() override { valuetest::setPublicIds(boost::none, boost::none); }

    meta::Type const type = valuetest::computationSemanticsType();
};

TEST_F(SerializerTest, EachFormRoundTripsBothEnumerators) {
    struct Case {
        Form form;
        ComputationSemantics enumerator;
        std::u16string text;
    };
    // Without public identifiers set, the public id form falls back to the literal's name, so its
    // rows equal those of the name form.
    Case const cases[] = {
        {Form::NAME, ComputationSemantics::INDEPENDENT, u"INDEPENDENT"},
        {Form::NAME, ComputationSemantics::DEPENDENT, u"DEPENDENT"},
        {Form::VALUE, ComputationSemantics::INDEPENDENT, u"0"},
        {Form::VALUE, ComputationSemantics::DEPENDENT, u"1"},
        {Form::PUBLIC_ID, ComputationSemantics::INDEPENDENT, u"INDEPENDENT"},
        {Form::PUBLIC_ID, ComputationSemantics::DEPENDENT, u"DEPENDENT"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(formName(c.form));
        auto const s = make(c.form);
        EXPECT_EQ(s->serializeTypedValue(c.enumerator), c.text);
        EXPECT_EQ(s->parseTypedValue(c.text), c.enumerator);

        // The same text through the layer above: the result is a managed single value of the given
        // type, and writing it out must return the starting text.
        Value const parsed = s->parseValue(c.text, type);
        EXPECT_EQ(parsed.getKind(), ValueMeta::SINGLE);
        EXPECT_TRUE(parsed.isManaged());
        EXPECT_EQ(parsed.getType(), type);
        EXPECT_EQ(parsed.getValue<ComputationSemantics>(), c.enumerator);
        EXPECT_EQ(s->serializeValue(parsed), c.text);
    }
}

TEST_F(SerializerTest, PublicIdentifiersAreWrittenAndReadWhenTheLiteralsHaveThem) {
    // Set before the serializer is made; the fixture's TearDown clears them again.
    valuetest::setPublicIds(std::u16string(u"ind"), std::u16string(u"dep"));
    auto const s = make(Form::PUBLIC_ID);
    EXPECT_EQ(s->serializeTypedValue(ComputationSemantics::DEPENDENT), u"dep");
    EXPECT_EQ(s->serializeTypedValue(ComputationSemantics::INDEPENDENT), u"ind");
    EXPECT_EQ(s->parseTypedValue(u"dep"), ComputationSemantics::DEPENDENT);
    EXPECT_EQ(s->parseTypedValue(u"ind"), ComputationSemantics::INDEPENDENT);
    // Identifiers are matched with regard to case, so "DEP" does not find "dep".
    EXPECT_TRUE(raisesBadCast(*s, u"DEP", Cast::UNTYPED));
    // The name form is not affected by public identifiers.
    EXPECT_EQ(make(Form::NAME)->serializeTypedValue(ComputationSemantics::DEPENDENT), u"DEPENDENT");
}

TEST_F(SerializerTest, TextsThatNameNoLiteralRaiseBadLexicalCast) {
    struct Case {
        Form form;
        std::u16string text;
        Cast cast;
    };
    // The value form can fail at two stages. 2147483647 still fits an int, so it is read and then
    // finds no literal, giving the untyped error. 2147483648 is one too large and fails in the
    // conversion itself, giving the string-to-int error. Blanks, hexadecimal, lone or doubled
    // signs and a trailing NUL also fail in the conversion. The name and public id forms involve
    // no number, so their errors are untyped.
    Case const cases[] = {
        {Form::NAME, u"dependent", Cast::UNTYPED},
        {Form::NAME, u" DEPENDENT", Cast::UNTYPED},
        {Form::NAME, u"DEPENDENT ", Cast::UNTYPED},
        {Form::NAME, u"", Cast::UNTYPED},
        {Form::NAME, u"1", Cast::UNTYPED},
        {Form::PUBLIC_ID, u"dependent", Cast::UNTYPED},
        {Form::PUBLIC_ID, u"", Cast::UNTYPED},
        {Form::VALUE, u"2", Cast::UNTYPED},
        {Form::VALUE, u"-1", Cast::UNTYPED},
        {Form::VALUE, u"2147483647", Cast::UNTYPED},
        {Form::VALUE, u"-2147483648", Cast::UNTYPED},
        {Form::VALUE, u"1 ", Cast::STRING_TO_INT},
        {Form::VALUE, u" 1", Cast::STRING_TO_INT},
        {Form::VALUE, u"0x1", Cast::STRING_TO_INT},
        {Form::VALUE, u"2147483648", Cast::STRING_TO_INT},
        {Form::VALUE, u"-2147483649", Cast::STRING_TO_INT},
        {Form::VALUE, u"99999999999999999999", Cast::STRING_TO_INT},
        {Form::VALUE, u"", Cast::STRING_TO_INT},
        {Form::VALUE, u"+", Cast::STRING_TO_INT},
        {Form::VALUE, u"-", Cast::STRING_TO_INT},
        {Form::VALUE, u"+-1", Cast::STRING_TO_INT},
        {Form::VALUE, u"1,0", Cast::STRING_TO_INT},
        {Form::VALUE, u"DEPENDENT", Cast::STRING_TO_INT},
        {Form::VALUE, u"\uFF11", Cast::STRING_TO_INT}, // a full-width digit one
        {Form::VALUE, std::u16string(u"1\0", 2), Cast::STRING_TO_INT},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(formName(c.form));
        auto const s = make(c.form);
        // Reports the length instead of the text, as a UTF-16 string has no ordinary stream
        // output.
        EXPECT_TRUE(raisesBadCast(*s, c.text, c.cast)) << "text of " << c.text.size() << " units";
        // parseValue and parseOptionalValue pass the same error on.
        EXPECT_THROW(s->parseValue(c.text, type), boost::bad_lexical_cast);
        EXPECT_THROW(s->parseOptionalValue(c.text, type), boost::bad_lexical_cast);
    }
}

TEST_F(SerializerTest, NumbersTakeASignAndLeadingZeros) {
    auto const s = make(Form::VALUE);
    // The number decides, not its spelling: "+1" and "0001" both read as 1, and "-0" reads as 0.
    // Writing the result gives "1" or "0", so such spellings are not kept.
    EXPECT_EQ(s->parseTypedValue(u"+1"), ComputationSemantics::DEPENDENT);
    EXPECT_EQ(s->parseTypedValue(u"-0"), ComputationSemantics::INDEPENDENT);
    EXPECT_EQ(s->parseTypedValue(u"0001"), ComputationSemantics::DEPENDENT);
}

TEST_F(SerializerTest, EnumeratorsWithoutLiteralAreWrittenWithoutFailure) {
    // A number that belongs to no literal. The name and public id forms have nothing to write and
    // give empty text, whereas the value form writes the number.
    auto const seven = static_cast<ComputationSemantics>(7);
    EXPECT_EQ(make(Form::NAME)->serializeTypedValue(seven), u"");
    EXPECT_EQ(make(Form::PUBLIC_ID)->serializeTypedValue(seven), u"");
    EXPECT_EQ(make(Form::VALUE)->serializeTypedValue(seven), u"7");
    EXPECT_EQ(make(Form::VALUE)->serializeTypedValue(static_cast<ComputationSemantics>(-42)), u"-42");
    // The smallest int has no positive counterpart, so a conversion that first negated the number
    // would overflow here.
    EXPECT_EQ(make(Form::VALUE)->serializeTypedValue(static_cast<ComputationSemantics>(INT_MIN)), u"-2147483648");
    // Writing is more lenient than reading: the "7" written above is refused when read back,
    // because no literal has that value.
    EXPECT_TRUE(raisesBadCast(*make(Form::VALUE), u"7", Cast::UNTYPED));
}

// A locale that groups digits by three with a comma.
struct GroupingPunct : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    // The character with code 3 is the group size, not the digit '3'; the last size given repeats
    // for the higher groups.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(SerializerTest, NumberTextDoesNotDependOnTheProcessLocale) {
    // The new locale takes ownership of the facet, so it is not deleted here. The global locale
    // affects the whole process, which is why results are stored first and checked after it has
    // been restored.
    std::locale const previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
    auto const s = make(Form::VALUE);
    // Seven digits, so a writer that followed the global locale would produce "1,234,567".
    std::u16string const written = s->serializeTypedValue(static_cast<ComputationSemantics>(1234567));
    // Becomes true if the grouped text was understood as a number in any way, whether or not a
    // literal matched it.
    bool const groupedAccepted = [&] {
        try {
            s->parseTypedValue(u"1,234");
            return true;
        } catch (boost::bad_lexical_cast const& e) {
            // The error's type matters. Had "1,234" been read as 1234, the call would still fail,
            // but with the untyped error for a missing literal. A string source type shows that
            // the number itself was refused.
            return e.source_type() != typeid(std::string);
        }
    }();
    // Restored before the checks, so that reporting a failure does not run under the grouping
    // locale.
    std::locale::global(previous);
    EXPECT_EQ(written, u"1234567");
    EXPECT_FALSE(groupedAccepted);
}

TEST_F(SerializerTest, TypedLayerBuildsCheckedValues) {
    auto const s = make(Form::VALUE);

    // An optional that holds something has the same kind as a plain single value; the difference
    // appears when it is read as boost::optional.
    Value const optional = s->parseOptionalValue(u"1", type);
    EXPECT_EQ(optional.getKind(), ValueMeta::SINGLE);
    EXPECT_TRUE(optional.getValue<boost::optional<ComputationSemantics>>() == ComputationSemantics::DEPENDENT);

    // The absent value is managed and typed, yet has no payload. It can be read as an empty
    // optional, but asking for a plain enumerator is refused.
    Value const empty = s->createEmptyOptionalValue(type);
    EXPECT_EQ(empty.getKind(), ValueMeta::NO_VALUE);
    EXPECT_TRUE(empty.isManaged());
    EXPECT_EQ(empty.getPayload(), nullptr);
    EXPECT_FALSE(empty.getValue<boost::optional<ComputationSemantics>>());
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { empty.checkCompatible<ComputationSemantics>(); },
                                            valuetest::qualifiedName(type)));

    // The default is the enumerator with value 0, which is INDEPENDENT, and so it is written as
    // "0".
    Value const byDefault = s->createDefaultValue(type);
    EXPECT_EQ(byDefault.getValue<ComputationSemantics>(), ComputationSemantics::INDEPENDENT);
    EXPECT_EQ(s->serializeValue(byDefault), u"0");
}

TEST_F(SerializerTest, CombiningMakesStandaloneCollections) {
    auto const s = make(Form::NAME);
    // DEPENDENT appears twice and comes before INDEPENDENT, so the input tells kept order from
    // sorted order and kept duplicates from removed ones.
    std::vector<Value> const values{s->parseValue(u"DEPENDENT", type), s->parseValue(u"INDEPENDENT", type),
                                    s->parseValue(u"DEPENDENT", type)};
    using CS = ComputationSemantics;

    // The sequence keeps input order and duplicates: 1, 0, 1 stays three elements.
    Value const sequence = s->combineAsUnmanagedSequenceValue(type, values);
    EXPECT_EQ(sequence.getKind(), ValueMeta::SEQUENCE);
    EXPECT_FALSE(sequence.isManaged());
    ASSERT_NE(sequence.getExtractor(), nullptr);
    EXPECT_EQ(sequence.getValue<std::vector<CS>>(), (std::vector<CS>{CS::DEPENDENT, CS::INDEPENDENT, CS::DEPENDENT}));
    EXPECT_EQ(sequence.extract().size(), 3u);

    // The set reduces the same input to two elements in ascending enumerator order, so INDEPENDENT
    // (0) now precedes DEPENDENT (1).
    Value const set = s->combineAsUnmanagedSetValue(type, values);
    EXPECT_EQ(set.getKind(), ValueMeta::SET);
    EXPECT_FALSE(set.isManaged());
    ASSERT_NE(set.getExtractor(), nullptr);
    std::vector<Value> const elements = set.extract();
    // Fatal, since the checks below index both elements.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].getValue<CS>(), CS::INDEPENDENT);
    EXPECT_EQ(elements[1].getValue<CS>(), CS::DEPENDENT);
    EXPECT_EQ(elements[0].getKind(), ValueMeta::SINGLE);
    // Extracting yields ordinary managed single values even though the set they came from is
    // unmanaged.
    EXPECT_TRUE(elements[0].isManaged());
    EXPECT_EQ(elements[0].getType(), type);

    // An empty input still gives a sequence rather than an absent value; with no elements to
    // contribute, its hash is 0.
    Value const none = s->combineAsUnmanagedSequenceValue(type, {});
    EXPECT_EQ(none.getKind(), ValueMeta::SEQUENCE);
    EXPECT_FALSE(none.isManaged());
    EXPECT_TRUE(none.getValue<std::vector<CS>>().empty());
    EXPECT_EQ(none.hash(), 0u);
}

TEST_F(SerializerTest, ValuesAndTypesOfAnotherTypeAreRefused) {
    auto const s = make(Form::VALUE);
    meta::Type const uint64 = valuetest::standard(u"UInteger64");
    // Holds the number 1, which is also a valid enumerator value, so the refusal has to come from
    // the type and not from the number.
    Value const number = Value::createPrimitiveValue<unsigned long>(uint64, 1ul);
    std::u16string const uint64Name = valuetest::qualifiedName(uint64);

    // The unsigned read would take an enumeration value, but the enumeration read takes no number.
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s->serializeValue(number); }, uint64Name));
    // The first element fits and the second does not, so the type of later elements must be
    // checked too. The error names the element's own type, not the requested one.
    std::vector<Value> const mixed{s->parseValue(u"1", type), number};
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s->combineAsUnmanagedSequenceValue(type, mixed); }, uint64Name));
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s->combineAsUnmanagedSetValue(type, mixed); }, uint64Name));

    meta::Type const colour = valuetest::colour();
    std::u16string const colourName = valuetest::qualifiedName(colour);
    // The text "1" is valid for this serializer, so the refusal comes from the requested type,
    // another enumeration.
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s->parseValue(u"1", colour); }, colourName));
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s->parseOptionalValue(u"1", colour); }, colourName));
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s->createDefaultValue(colour); }, colourName));
    // With no elements to check, the requested element type itself still has to be refused.
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s->combineAsUnmanagedSetValue(colour, {}); }, colourName));
}

// The typed layer over a shared pointer held as a primitive value, with a leaf that, like the
// listener's, writes nothing and reads back an empty pointer.
using Listener = std::shared_ptr<corvane::analysis::SpecificationListener>;

class ForgettingSerializer : public meta::DefaultPropertySerializer<Listener> {
public:
    using meta::DefaultPropertySerializer<Listener>::DefaultPropertySerializer;
    // Writes nothing and ignores its argument, so a round trip through text loses the pointer. The
    // checks below therefore concern the wrapping layer, not the text.
    std::u16string serializeTypedValue(Listener const&) const override { return u""; }
    Listener parseTypedValue(std::u16string const&) const override { return nullptr; }
};

TEST(PointerSerializerTest, SingleAndOptionalValuesHoldTheParsedPointer) {
    meta::Type const type = valuetest::listenerType();
    ForgettingSerializer const s(type);
    // Holds a real pointer, unlike the parsed values below, and still gives empty text.
    Value const held = Value::createPrimitiveValue<Listener>(type, valuetest::makeListener());
    EXPECT_EQ(s.serializeValue(held), u"");

    // The braced list keeps the three values alive for the whole loop, so binding them by
    // reference is valid.
    for (Value const& parsed : {s.parseValue(u"anything", type), s.parseOptionalValue(u"anything", type),
                                s.createDefaultValue(type)}) {
        EXPECT_EQ(parsed.getKind(), ValueMeta::SINGLE);
        EXPECT_EQ(parsed.getType(), type);
        EXPECT_EQ(parsed.getValue<Listener>(), nullptr);
        // A null pointer counts as a present value: the optional is filled and the pointer inside
        // it is empty. The value made by createEmptyOptionalValue below is the opposite case,
        // where the optional itself is empty.
        EXPECT_TRUE(parsed.getValue<boost::optional<Listener>>().has_value());
    }
    Value const none = s.createEmptyOptionalValue(type);
    EXPECT_EQ(none.getKind(), ValueMeta::NO_VALUE);
    EXPECT_FALSE(none.getValue<boost::optional<Listener>>().has_value());

    // A type of another kind is refused before a value leaves the serializer.
    meta::Type const text = valuetest::standard(u"String");
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s.parseValue(u"x", text); }, valuetest::qualifiedName(text)));
}

TEST(PointerSerializerTest, CombiningKeepsOrderInListsAndOneOfEachPointerInSets) {
    meta::Type const type = valuetest::listenerType();
    ForgettingSerializer const s(type);
    Listener const a = valuetest::makeListener();
    Listener const b = valuetest::makeListener();
    // The order b, a, b has a repeat and does not begin with the first pointer made, so lost order
    // or lost repeats would show in the list.
    std::vector<Value> const values{Value::createPrimitiveValue<Listener>(type, b), Value::createPrimitiveValue<Listener>(type, a),
                                    Value::createPrimitiveValue<Listener>(type, b)};

    {
        // The collections live in an inner block, so the shares they hold are released before the
        // use count is read at the end.
        Value const list = s.combineAsUnmanagedSequenceValue(type, values);
        EXPECT_EQ(list.getKind(), ValueMeta::SEQUENCE);
        EXPECT_FALSE(list.isManaged());
        EXPECT_EQ(list.getValue<std::vector<Listener>>(), (std::vector<Listener>{b, a, b}));
        std::vector<Value> const split = list.extract();
        // Fatal, because the loop below uses the same index for split and for the three input
        // values.
        ASSERT_EQ(split.size(), 3u);
        for (std::size_t i = 0; i < split.size(); ++i)
            EXPECT_TRUE(split[i].equals(values[i])) << i;

        Value const set = s.combineAsUnmanagedSetValue(type, values);
        EXPECT_EQ(set.getKind(), ValueMeta::SET);
        // std::set orders shared pointers by address, which varies between runs. The expected set
        // is ordered the same way, so the comparison does not depend on which listener was
        // allocated first.
        EXPECT_EQ(set.getValue<std::set<Listener>>(), (std::set<Listener>{a, b}));
        EXPECT_EQ(set.extract().size(), 2u);
        // Built from a and b once each, while the other set came from b, a, b. Equality must
        // depend on the members, not on input order or repeats.
        EXPECT_TRUE(set.equals(s.combineAsUnmanagedSetValue(type, {values[1], values[0]})));
    }

    // A value of another type in the list names its own type.
    meta::Type const number = valuetest::standard(u"UInteger64");
    // Its pointer element is values[0], which holds b, so this vector adds no share of a to the
    // count checked below. The number comes second, so a valid element has already been seen when
    // the refusal is due.
    std::vector<Value> const mixed{values[0], Value::createPrimitiveValue<unsigned long>(number, 1ul)};
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { s.combineAsUnmanagedSetValue(type, mixed); }, valuetest::qualifiedName(number)));
    // The combined values gave their shares back: `a` and values[1] are left.
    EXPECT_EQ(a.use_count(), 2);
}

TEST_F(SerializerTest, BaseDefaultsWriteNoOptionalTextAndCopyValues) {
    for (Form form : {Form::NAME, Form::VALUE, Form::PUBLIC_ID}) {
        auto const s = make(form);
        Value const v = s->parseValue(s->serializeTypedValue(ComputationSemantics::DEPENDENT), type);
        // These forms give no text for an optional even when the value is present, so a filled
        // value must yield an empty result here.
        EXPECT_FALSE(s->serializeOptionalValue(v));
        EXPECT_TRUE(s->toOptionalValue(v).equals(v));
        // Hands over a copy, so v itself keeps its content whatever is done with the argument.
        s->releaseValue(Value(v), type);
    }
}

TEST_F(SerializerTest, RegistrationFilesEachFormUnderItsKey) {
    // The registry is shared by the process, so these entries remain after this test.
    meta::registerEnumPropertySerializers<ComputationSemantics>(type);
    auto* registry = meta::PropertySerializerRegistry::getInstance();
    using CS = ComputationSemantics;
    // The registry returns a base pointer. The dynamic_cast confirms that the form filed under
    // this key is the expected class, and it gives null both for a missing entry and for a wrong
    // one.
    EXPECT_NE(dynamic_cast<meta::EnumPropertySerializerAsName<CS>*>(registry->getPropertySerializer(type, "")), nullptr);
    EXPECT_NE(dynamic_cast<meta::EnumPropertySerializerAsValue<CS>*>(registry->getPropertySerializer(type, "ID")), nullptr);
    EXPECT_NE(dynamic_cast<meta::EnumPropertySerializerAsPublicId<CS>*>(registry->getPropertySerializer(type, "PublicID")),
              nullptr);
    // Counts what is filed for this type, so registering another form for it changes the expected
    // number.
    EXPECT_EQ(registry->getSerializerCount(type), 3u);
}

} // namespace
