// Every host class of the package against the analysis metamodel's rows: its properties are the
// class's properties (hidden where the metamodel marks them), its createInto methods those of the
// class's containments, its native methods the class's natively bodied operations, and each
// declared name a host-bodied operation of the class or a superclass, with the static flag.

#include "BindingHost.hpp"

#include "corvane/analysis/metamodel/ClassRows.hpp"
#include "corvane/analysis/metamodel/OperationRows.hpp"
#include "corvane/analysis/metamodel/PlaceOf.hpp"
#include "corvane/analysis/metamodel/PropertyRows.hpp"

#include <zcos/COSClassDescription.hpp>
#include <zcos/COSPropInfo.hpp>
#include <zcos/factory/ZcosMethod.hpp>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace corvane::analysis::metamodel {
// Test names and failure messages show the class by name.
static void PrintTo(ClassRow const& row, std::ostream* out) {
    for (char16_t const* c = row.name; *c != u'\0'; ++c)
        *out << static_cast<char>(*c);
}
} // namespace corvane::analysis::metamodel

namespace {

namespace mm = corvane::analysis::metamodel;
using Names = std::vector<std::string>;

// The one metamodel property without a host property: the listener is the model's own business.
constexpr char const* UNBOUND[] = {"ArchitectureInstance.listener"};

std::string narrow(char16_t const* text) {
    std::string result;
    for (; *text != u'\0'; ++text)
        result.push_back(static_cast<char>(*text));
    return result;
}

bool inBlock(std::size_t place, mm::ClassRow const& cls) { return place > cls.place && place < mm::blockEnd(cls); }

mm::ClassRow const* classNamed(std::u16string const& name) {
    for (mm::ClassRow const& row : mm::CLASS_ROWS)
        if (name == row.name)
            return &row;
    return nullptr;
}

// The calls of the description that start with the prefix, without it.
Names callsAfter(zcos::COSClassDescription const& description, std::string const& prefix) {
    Names names;
    for (std::string const& call : description.getCalls())
        if (call.starts_with(prefix))
            names.push_back(call.substr(prefix.size()));
    return names;
}

Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

class MetamodelRowsTest : public bindingtest::BindingHost, public ::testing::WithParamInterface<mm::ClassRow> {
protected:
    mm::ClassRow const& cls = GetParam();
    std::string const name = narrow(cls.name);
    zcos::COSClassDescription const& description = host.describe(bindingtest::analysisClass(name.c_str()));
};

TEST_P(MetamodelRowsTest, PropertiesAreTheClassesPropertiesHiddenAsMarked) {
    Names expected;
    for (mm::PropertyRow const& row : mm::PROPERTY_ROWS) {
        std::string const property = narrow(row.name);
        if (!inBlock(row.place, cls) ||
            std::find(std::begin(UNBOUND), std::end(UNBOUND), name + "." + property) != std::end(UNBOUND))
            continue;
        expected.push_back(property);
        zcos::COSPropInfo const* info = description.findProperty(property);
        ASSERT_NE(info, nullptr) << property;
        EXPECT_EQ(info->getAttributes(), (row.marks & mm::HIDDEN) != 0 ? zcos::COSPropInfo::HIDDEN : 0u) << property;
    }
    EXPECT_EQ(sorted(callsAfter(description, "property ")), sorted(expected));
}

TEST_P(MetamodelRowsTest, MethodsAreTheContainmentsCreateIntoAndTheNativeOperations) {
    Names expected;
    for (mm::PropertyRow const& row : mm::PROPERTY_ROWS) {
        if (inBlock(row.place, cls) && row.containment) {
            std::string method = "createInto" + narrow(row.name);
            method[10] = static_cast<char>(std::toupper(static_cast<unsigned char>(method[10])));
            expected.push_back(method);
        }
    }
    expected.push_back("StaticMetaClass");
    for (mm::OperationRow const& row : mm::OPERATION_ROWS) {
        if (!inBlock(row.place, cls) || row.body == mm::HOST)
            continue;
        std::string const operation = narrow(row.name);
        expected.push_back(operation);
        auto const* method = dynamic_cast<zcos::factory::ZcosMethod const*>(description.findMethod(operation));
        ASSERT_NE(method, nullptr) << operation;
        EXPECT_EQ((method->getAttributes().getWord() & zcos::factory::MethodAttributes::STATIC) != 0, row.isStatic)
            << operation;
    }
    Names methods = callsAfter(description, "method ");
    std::erase(methods, name); // the constructor
    EXPECT_EQ(methods, expected);
}

TEST_P(MetamodelRowsTest, DeclaredNamesAreHostOperationsOfTheClassOrASuperclass) {
    Names own;
    for (mm::OperationRow const& row : mm::OPERATION_ROWS)
        if (inBlock(row.place, cls) && row.body == mm::HOST)
            own.push_back(narrow(row.name));
    Names declared;
    for (auto const& [prefix, isStatic] : {std::pair{"declare ", false}, std::pair{"declareStatic ", true}}) {
        for (std::string const& operation : callsAfter(description, prefix)) {
            declared.push_back(operation);
            // the nearest class up the line that has a host operation of that name
            mm::OperationRow const* found = nullptr;
            for (mm::ClassRow const* row = &cls; row != nullptr && found == nullptr; row = classNamed(row->superclass))
                for (mm::OperationRow const& op : mm::OPERATION_ROWS)
                    if (inBlock(op.place, *row) && op.body == mm::HOST && narrow(op.name) == operation)
                        found = &op;
            ASSERT_NE(found, nullptr) << operation;
            EXPECT_EQ(found->isStatic, isStatic) << operation;
        }
    }
    for (std::string const& operation : own)
        EXPECT_NE(std::find(declared.begin(), declared.end(), operation), declared.end()) << operation;
}

INSTANTIATE_TEST_SUITE_P(AllClasses, MetamodelRowsTest, ::testing::ValuesIn(mm::CLASS_ROWS),
                         [](::testing::TestParamInfo<mm::ClassRow> const& info) { return narrow(info.param.name); });

} // namespace
