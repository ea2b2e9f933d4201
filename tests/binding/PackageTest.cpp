// The host package: its name, its place below the parent packages (created when missing), the
// foreign classes preloaded first, and the load hook under the per-session mode, where every call
// attaches the package again. The once-per-process mode has its own executable (LoadOnceTest).

#include "BindingHost.hpp"

#include <zcos/COSClassDescription.hpp>
#include <zcos/COSPackage.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using corvane::analysis::zi::corvane_analysisPackage;
namespace zi = qm::zero::zi;

std::vector<std::string> linesStartingWith(std::vector<std::string> const& log,
                                           std::vector<std::string> const& prefixes) {
    std::vector<std::string> lines;
    for (std::string const& line : log)
        if (std::any_of(prefixes.begin(), prefixes.end(), [&](std::string const& p) { return line.starts_with(p); }))
            lines.push_back(line);
    return lines;
}

std::vector<std::string> attachments(std::vector<std::string> const& log) {
    return linesStartingWith(log, {"addPackage ", "addSubPackage "});
}

TEST(AnalysisPackage, IsNamedBelowItsParent) {
    corvane_analysisPackage const package;
    EXPECT_STREQ(package.getName(), "analysis");
    EXPECT_EQ(package.getParentName(), "corvane.internal");
}

struct ParentCase {
    char const* label;
    std::vector<char const*> present; // packages the host holds before the set-up
    std::vector<std::string> attached;
};

class PackageSetUpTest : public ::testing::TestWithParam<ParentCase> {
protected:
    zemlo::test::Host host;
};

TEST_P(PackageSetUpTest, AttachesBelowTheParentsCreatingTheMissingOnes) {
    for (char const* name : GetParam().present)
        (new zi::EmptyParentPackage(name))->registerPackage();
    zemlo::fakehost::clearLog();

    corvane::analysis::zi::detail::setUpPackage();

    EXPECT_EQ(attachments(host.log()), GetParam().attached);
    EXPECT_NE(zcos::COSPackage::getPackage(zcos::internal::makeInterned("corvane.internal.analysis")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, PackageSetUpTest,
    ::testing::Values(
        ParentCase{"Absent",
                   {},
                   {"addPackage corvane", "addSubPackage corvane.internal", "addSubPackage corvane.internal.analysis"}},
        ParentCase{"PartlyPresent",
                   {"corvane"},
                   {"addSubPackage corvane.internal", "addSubPackage corvane.internal.analysis"}},
        ParentCase{"Present", {"corvane", "corvane.internal"}, {"addSubPackage corvane.internal.analysis"}}),
    [](::testing::TestParamInfo<ParentCase> const& info) { return std::string(info.param.label); });

TEST(PackageSetUp, PreloadsTheForeignClassesInOrderBeforeAttaching) {
    zemlo::test::Host host;
    zi::registerFrameworkPackage();
    zemlo::fakehost::clearLog();
    corvane::analysis::zi::detail::setUpPackage();

    std::vector<std::string> const lines =
        linesStartingWith(host.log(), {"getClass ", "addPackage ", "addSubPackage "});
    std::vector<std::string> const expected = {
        "getClass qm.zero.meta.Argument",
        "getClass corvane.architecture.model.design.Adaptation",
        "getClass corvane.architecture.model.design.Adaptation: unknown",
        "getClass corvane.internal.bridge.BEPTreeNodeToInterfaceElemPair",
        "getClass corvane.internal.bridge.BEPTreeNodeToInterfaceElemPair: unknown",
        "getClass corvane.services.proxy.ArchViewsModelResolver",
        "getClass corvane.services.proxy.ArchViewsModelResolver: unknown",
        "addPackage corvane",
        "addSubPackage corvane.internal",
        "addSubPackage corvane.internal.analysis",
    };
    EXPECT_EQ(lines, expected);
}

// Per-session set-up: every call attaches a fresh package description, and the host, asked for a
// class, initialises the one it holds.
TEST(LoadHook, UnderPerSessionSetUpAttachesOnEveryCall) {
    zemlo::test::Host host;
    host.setUSM(true);
    ZLInitialize_corvane_analysis_model();
    ZLInitialize_corvane_analysis_model();
    ZLTerminate_corvane_analysis_model();

    std::vector<std::string> const attached = attachments(host.log());
    EXPECT_EQ(std::count(attached.begin(), attached.end(), "addSubPackage corvane.internal.analysis"), 2);
    EXPECT_EQ(std::count(attached.begin(), attached.end(), "addPackage corvane"), 1);
    EXPECT_EQ(host.describe(bindingtest::analysisClass("NodeInstance")).getName().str(),
              bindingtest::analysisClass("NodeInstance"));
}

} // namespace
