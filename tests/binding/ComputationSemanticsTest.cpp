// ComputationSemantics in the host: the value class with its literals, methods and constructor, and
// the marshaler between host arrays and framework values, as a table of input kind × operation.

#include "BindingHost.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/zi/ComputationSemantics.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include <om/om.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/zi/MetaMarshalerRegistry.hpp>
#include <qm/zero/zi/ValueMarshaler.hpp>
#include <zcos/COSClass.hpp>
#include <zcos/COSClassDescription.hpp>
#include <zcos/COSPackage.hpp>
#include <zcos/COSTypeRepository.hpp>
#include <zemlo/HostCallError.hpp>
#include <zemlo/test/Expect.hpp>

#include <boost/optional.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using corvane::analysis::ComputationSemantics;
using qm::zero::Value;
using qm::zero::ValueMeta;
using zemlo::test::Host;
using zemlo::test::HostValue;
namespace zi = corvane::analysis::zi;

constexpr ComputationSemantics I = ComputationSemantics::INDEPENDENT;
constexpr ComputationSemantics D = ComputationSemantics::DEPENDENT;
std::string const semanticsClass = zi::COMPUTATION_SEMANTICS_CLASS;
std::string const incompatible = "qm0:messages:CannotCastIncompatibleTypes";

qm::zero::meta::Type semanticsType() { return qm::zero::meta::Type(zi::computationSemanticsEnum()); }

qm::zero::zi::ValueMarshaler& marshaler() {
    qm::zero::zi::ValueMarshaler* found =
        qm::zero::zi::MetaMarshalerRegistry::getInstance().getTypeMarshaler(semanticsType());
    EXPECT_NE(found, nullptr);
    return *found;
}

std::vector<int32_t> integersOf(zxArray_tag const* object) {
    zxArray_tag const* underlying = omGetUnderlyingArray(object);
    if (underlying == nullptr || zxIsEmpty(underlying))
        return {};
    auto const* data = static_cast<int32_t const*>(zxGetData(underlying));
    return std::vector<int32_t>(data, data + zxGetNumberOfElements(underlying));
}

std::vector<ComputationSemantics> contentsOf(std::vector<Value> const& values) {
    std::vector<ComputationSemantics> contents;
    for (Value const& value : values)
        contents.push_back(value.getValue<ComputationSemantics>());
    return contents;
}

// Values of the enumeration and its literals by name rest on the metamodel's weave: the
// enumeration registered under its qualified name, with its literals attached.
bool semanticsWoven() {
    return !zi::computationSemanticsEnum()->getLiterals().empty() &&
           qm::zero::internal::registeredType(u"corvane.analysis.ComputationSemantics");
}
#define REQUIRE_WOVEN() ASSERT_TRUE(semanticsWoven()) << "the metamodel's ComputationSemantics is not woven"

Value single(ComputationSemantics value) {
    return Value::createPrimitiveValue<ComputationSemantics>(semanticsType(), value);
}
Value noContent() { return Value(ValueMeta(semanticsType(), ValueMeta::NO_VALUE)); }

// The identifier a failing call leaves the host with ("" when it succeeds): message exceptions of
// the framework as well as host errors.
std::string errorOf(std::function<void()> const& call) {
    return zemlo::test::errorId([&] {
        try {
            call();
        } catch (...) {
            zemlo::rethrowAsHostCallError();
        }
    });
}

class SemanticsTest : public bindingtest::BindingHost {
public:
    SemanticsTest() { host.initializePackage("corvane.internal.analysis"); }

    HostValue object(std::initializer_list<int32_t> values) {
        return HostValue(omCreateBuiltinBasedArrayFromUnderlyingArray(zcos::internal::makeInterned(semanticsClass),
                                                                      Host::i32Row(values).get()));
    }
    HostValue emptyObject() { return HostValue(omCreateZCOSEmpty(zcos::internal::makeInterned(semanticsClass))); }
    HostValue stringObject(std::u16string const& text) {
        return HostValue(omCreateBuiltinBasedArrayFromUnderlyingArray(zcos::internal::makeInterned("string"),
                                                                      Host::str(text).get()));
    }
};

// --- the marshaler ---

struct InputCase {
    char const* label;
    bool needsWeave; // reads literal names or makes values with content
    std::function<HostValue(SemanticsTest&)> input;
    // host to value: the content (none: a value without content), or the error
    std::optional<ComputationSemantics> value;
    std::string valueError;
    // host to a vector of values: the contents, or the error
    std::vector<ComputationSemantics> vector;
    std::string vectorError;
};

std::vector<InputCase> const inputCases = {
    {"object DEPENDENT", true, [](SemanticsTest& t) { return t.object({1}); }, D, "", {D}, ""},
    {"object of three",
     true,
     [](SemanticsTest& t) {
         return t.object({1, 0, 1});
     },
     std::nullopt,
     incompatible,
     {D, I, D},
     ""},
    {"empty object", false, [](SemanticsTest& t) { return t.emptyObject(); }, std::nullopt, "", {}, ""},
    {"empty double", false, [](SemanticsTest&) { return Host::emptyDouble(); }, std::nullopt, "", {}, incompatible},
    {"text", true, [](SemanticsTest&) { return Host::str(u"DEPENDENT"); }, D, "", {D}, ""},
    {"empty text", false, [](SemanticsTest&) { return Host::str(u""); }, std::nullopt, "", {}, ""},
    {"string object", true, [](SemanticsTest& t) { return t.stringObject(u"INDEPENDENT"); }, I, "", {I}, ""},
    {"cell of one", true, [](SemanticsTest&) { return Host::cell({Host::str(u"DEPENDENT")}); }, D, "", {D}, ""},
    {"cell of two",
     true,
     [](SemanticsTest&) {
         return Host::cell({Host::str(u"DEPENDENT"), Host::str(u"INDEPENDENT")});
     },
     std::nullopt,
     incompatible,
     {D, I},
     ""},
    // Not stored as INDEPENDENT: a number is no value of the enumeration.
    {"double", false, [](SemanticsTest&) { return Host::dbl(1); }, std::nullopt, incompatible, {}, incompatible},
    {"int32", false, [](SemanticsTest&) { return Host::i32(0); }, std::nullopt, incompatible, {}, incompatible},
    {"unknown literal",
     false,
     [](SemanticsTest&) { return Host::str(u"SOMETIMES"); },
     std::nullopt,
     "Zemlo:convert:UnknownLiteral",
     {},
     "Zemlo:convert:UnknownLiteral"},
};

class MarshalerInputTest : public SemanticsTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(MarshalerInputTest, HostToValue) {
    InputCase const& c = GetParam();
    if (c.needsWeave) {
        REQUIRE_WOVEN();
    }
    HostValue const input = c.input(*this);
    Value value;
    std::string const error = errorOf([&] { value = marshaler().zxArrayToValue(input.get()); });
    EXPECT_EQ(error, c.valueError);
    if (!error.empty())
        return;
    if (c.value) {
        EXPECT_EQ(value.getKind(), ValueMeta::SINGLE);
        EXPECT_EQ(value.getValue<ComputationSemantics>(), *c.value);
    } else {
        EXPECT_EQ(value.getKind(), ValueMeta::NO_VALUE);
        EXPECT_EQ(value.getType(), semanticsType());
    }
}

TEST_P(MarshalerInputTest, HostToValueVector) {
    InputCase const& c = GetParam();
    if (c.needsWeave) {
        REQUIRE_WOVEN();
    }
    HostValue const input = c.input(*this);
    std::vector<Value> values;
    std::string const error = errorOf([&] { values = marshaler().toValueVector(input.get()); });
    EXPECT_EQ(error, c.vectorError);
    if (error.empty()) {
        EXPECT_EQ(contentsOf(values), c.vector);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, MarshalerInputTest, ::testing::ValuesIn(inputCases),
                         [](::testing::TestParamInfo<InputCase> const& info) {
                             std::string name = info.param.label;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(SemanticsTest, SequenceKeepsOrderAndDuplicatesSetSortsAndMerges) {
    REQUIRE_WOVEN();
    HostValue const input = object({1, 0, 1});
    Value const sequence = marshaler().toSequenceValue(input.get());
    Value const set = marshaler().toSetValue(input.get());
    EXPECT_EQ(sequence.getKind(), ValueMeta::SEQUENCE);
    EXPECT_EQ(sequence.getValue<std::vector<ComputationSemantics>>(), (std::vector<ComputationSemantics>{D, I, D}));
    EXPECT_EQ(set.getKind(), ValueMeta::SET);
    EXPECT_EQ(set.getValue<std::set<ComputationSemantics>>(), (std::set<ComputationSemantics>{I, D}));
    EXPECT_EQ(contentsOf(sequence.extract()), (std::vector<ComputationSemantics>{D, I, D}));
}

TEST_F(SemanticsTest, ValuesToHost) {
    REQUIRE_WOVEN();
    struct Case {
        char const* label;
        std::vector<Value> values;
        std::vector<int32_t> integers;
    };
    std::vector<Case> const cases = {
        {"none", {}, {}},
        {"one", {single(D)}, {1}},
        {"in order, no content as 0", {single(D), noContent(), single(D), single(I)}, {1, 0, 1, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        HostValue const array(marshaler().fromValueVector(c.values));
        EXPECT_EQ(host.className(array), semanticsClass);
        EXPECT_EQ(integersOf(array.get()), c.integers);
        EXPECT_EQ(Host::count(array), c.integers.size());
    }

    HostValue const one(marshaler().valueToZxArray(single(D)));
    EXPECT_EQ(host.className(one), semanticsClass);
    EXPECT_EQ(integersOf(one.get()), std::vector<int32_t>{1});
    HostValue const none(marshaler().valueToZxArray(noContent()));
    EXPECT_EQ(host.className(none), semanticsClass);
    EXPECT_EQ(Host::count(none), 0u);

    Value const other = Value::createPrimitiveValue<bool>(
        qm::zero::internal::standardType(qm::zero::internal::StandardType::BOOLEAN), true);
    EXPECT_EQ(errorOf([&] { HostValue const wrong(marshaler().valueToZxArray(other)); }), incompatible);
}

TEST_F(SemanticsTest, TypeTestAndNames) {
    struct Case {
        char const* label;
        HostValue input;
        bool correct;
    };
    host.defineValueClass("test.Other", "int32");
    std::vector<Case> cases;
    cases.push_back({"object", object({0}), true});
    cases.push_back({"text", Host::str(u"x"), true});
    cases.push_back({"string object", stringObject(u"x"), true});
    cases.push_back({"cell", Host::cell({}), true});
    cases.push_back({"double", Host::dbl(0), false});
    cases.push_back({"object of another class",
                     HostValue(omCreateBuiltinBasedArrayFromUnderlyingArray(zcos::internal::makeInterned("test.Other"),
                                                                            Host::i32(0).get())),
                     false});
    for (Case const& c : cases)
        EXPECT_EQ(marshaler().isCorrectType(c.input.get()), c.correct) << c.label;
    EXPECT_FALSE(marshaler().isCorrectType(nullptr));

    EXPECT_EQ(marshaler().getHostClassName(), semanticsClass);
    EXPECT_EQ(marshaler().getType(), semanticsType());
}

// --- the host class ---

TEST_F(SemanticsTest, LiteralsAreObjectsOfTheClass) {
    zcos::COSClassDescription const& description = host.describe(semanticsClass);
    auto const& values = description.getEnumerationValues();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_STREQ(values[0]->getName(), "INDEPENDENT");
    EXPECT_STREQ(values[1]->getName(), "DEPENDENT");
    for (std::size_t i = 0; i < values.size(); ++i) {
        zxArray_tag const* object = values[i]->getValueObject();
        EXPECT_EQ(host.className(HostValue::copyOf(object)), semanticsClass);
        EXPECT_EQ(integersOf(object), std::vector<int32_t>{static_cast<int32_t>(i)});
        EXPECT_EQ(values[i]->getValueObject(), object) << "made once and kept";
    }
}

TEST_F(SemanticsTest, MethodsReadTheObjectsInteger) {
    struct Case {
        char const* label;
        HostValue self;
        int32_t value;
        std::u16string literal;
    };
    std::vector<Case> cases;
    cases.push_back({"DEPENDENT", object({1}), 1, u"DEPENDENT"});
    cases.push_back({"INDEPENDENT", object({0}), 0, u"INDEPENDENT"});
    cases.push_back({"no literal", object({7}), 7, u""});
    cases.push_back({"empty object", emptyObject(), 0, u"INDEPENDENT"});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Host::number(host.call1(c.self, "getValue")), c.value);
        if (!semanticsWoven())
            continue;
        EXPECT_EQ(Host::text(host.call1(c.self, "getLiteral")), c.literal);
        // Neither literal has a public identifier: the name stands for it.
        EXPECT_EQ(Host::text(host.call1(c.self, "getPublicIdentifier")), c.literal);
    }
}

TEST_F(SemanticsTest, ConstructsFromNumbersAndFromLiteralNames) {
    REQUIRE_WOVEN();
    struct Case {
        char const* label;
        HostValue input;
        std::vector<int32_t> integers;
    };
    std::vector<Case> cases;
    cases.push_back({"number", Host::dbl(1), {1}});
    cases.push_back({"int32", Host::i32(0), {0}});
    // A name goes through the class's conversion, not through its character codes.
    cases.push_back({"literal name", Host::str(u"DEPENDENT"), {1}});
    cases.push_back({"cell of names", Host::cell({Host::str(u"DEPENDENT"), Host::str(u"INDEPENDENT")}), {1, 0}});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        HostValue const made = host.construct(semanticsClass, {c.input});
        EXPECT_EQ(host.className(made), semanticsClass);
        EXPECT_EQ(integersOf(made.get()), c.integers);
    }
    EXPECT_HOST_ERROR(host.construct(semanticsClass, {Host::str(u"SOMETIMES")}), "Zemlo:convert:UnknownLiteral");
}

// Registering the class again replaces its three conversions from "any"; each still converts.
TEST_F(SemanticsTest, RegisteringAgainReplacesTheConversions) {
    REQUIRE_WOVEN();
    std::vector<std::string> const targets = {semanticsClass, semanticsClass + " property", semanticsClass + " scalar"};
    std::vector<zcos::COSTypeConversion*> before;
    for (std::string const& target : targets) {
        before.push_back(zcos::COSTypeRepository::getConversion("any", target.c_str()));
        ASSERT_NE(before.back(), nullptr) << target;
    }
    zcos::COSPackage* package = zcos::COSPackage::getPackage(zcos::internal::makeInterned("corvane.internal.analysis"));
    ASSERT_NE(package, nullptr);
    zi::registerComputationSemanticsWrapper(*package);

    for (std::size_t i = 0; i < targets.size(); ++i) {
        zcos::COSTypeConversion const* now = zcos::COSTypeRepository::getConversion("any", targets[i].c_str());
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, before[i]);
        HostValue const converted(now->convert(Host::str(u"DEPENDENT").get()));
        EXPECT_EQ(integersOf(converted.get()), std::vector<int32_t>{1});
    }
}

// Without the host class (no package attached) the marshaler gets a host error, not a null class.
TEST(SemanticsWithoutClass, MarshalingToHostRaisesAHostError) {
    REQUIRE_WOVEN();
    zemlo::test::Host host;
    EXPECT_EQ(
        errorOf([] { HostValue const made(marshaler().valueToZxArray(single(ComputationSemantics::DEPENDENT))); }),
        "Zemlo:UndefinedClass");
}

} // namespace
