// The analysis as a host script, end to end: the tool's specification handed to a script that
// loads the library and works through host calls only; what the host is told about each edit of
// the specification, what the edits leave in the analysis, and a script that lets go of
// everything leaving nothing behind.

#include <AnalysisScript.hpp>
#include <ModellingTool.hpp>

#include <zemlo/fakehost/FakeHost.hpp>
#include <zemlo/test/Expect.hpp>
#include <zemlo/test/Host.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace corvane::examples;
using zemlo::test::Host;
using zemlo::test::HostValue;

constexpr char const* INVALID_HANDLE = "Zemlo:class:InvalidHandle";

bool isTrue(HostValue const& value) { return Host::count(value) == 1 && Host::number(value) != 0; }

// The host loaded before anything else is made, and fresh again once everything is gone.
class Loaded {
public:
    explicit Loaded(Host& host) { loadAnalysisLibrary(host); }
};

class EndToEndTest : public ::testing::Test {
protected:
    EndToEndTest() { script.instantiate(given); }

    Host host;
    Loaded loaded{host};
    ModellingTool tool;
    AnalysisScript script{host};
    GivenSpecification given = tool.handOver();
};

struct ExpectedRecord {
    std::u16string instance;
    std::u16string set;
    bool hasValue;
    std::u16string value;
    int change;
};

// Each edit of the story gives one report naming the instances concerned, with or without
// immediateUpdate; only with it do the marks and the deletion last.
TEST_F(EndToEndTest, EachEditOfTheStoryReachesTheHostAsOneReport) {
    std::vector<std::vector<ExpectedRecord>> const expected = {
        {{u"Drive", u"Physical", true, u"mass", 1}},
        {{u"Drive", u"#N", false, u"", 0}},
        {{u"Sensor", u"#D", false, u"", 0}, {u"Sensor.out", u"#D", false, u"", 0}, {u"Top", u"", false, u"", 0}},
    };
    ASSERT_EQ(storyEdits().size(), expected.size());
    std::u16string const analysisUuid = script.uuidOf(script.analysis());
    std::vector<std::u16string> uuids;
    for (std::vector<ExpectedRecord> const& records : expected)
        for (ExpectedRecord const& record : records)
            uuids.push_back(script.uuidOf(script.instance(record.instance)));

    script.setImmediateUpdate(true);
    std::size_t next = 0;
    for (std::size_t e = 0; e < expected.size(); ++e) {
        SCOPED_TRACE(storyEdits()[e].title);
        storyEdits()[e].change(tool);
        std::vector<Report> const reports = script.takeReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].analysisUuid, analysisUuid);
        ASSERT_EQ(reports[0].records.size(), expected[e].size());
        for (std::size_t r = 0; r < expected[e].size(); ++r) {
            ReportRecord const& got = reports[0].records[r];
            ExpectedRecord const& want = expected[e][r];
            EXPECT_EQ(got.instance, want.instance);
            EXPECT_EQ(got.instanceUuid, uuids[next++]);
            EXPECT_EQ(got.set, want.set);
            EXPECT_EQ(got.hasValue, want.hasValue);
            EXPECT_EQ(got.value, want.value);
            EXPECT_EQ(got.change, want.change);
        }
        script.followRenames(reports);
    }
    EXPECT_TRUE(script.takeDeleted().empty());

    // The value is marked, not changed: the analysis still reads what it cached.
    HostValue const& mass = script.propertyValue(u"Drive", u"Physical.mass");
    EXPECT_FALSE(isTrue(host.get(mass, "current")));
    EXPECT_TRUE(isTrue(host.get(script.propertyValue(u"Drive", u"Physical.power"), "current")));
    EXPECT_EQ(Host::number(script.cachedValue(u"Drive", u"Physical.mass")), 12.5);
    for (char const* label : {"Drive", "Top"}) {
        std::u16string const name(label, label + std::char_traits<char>::length(label));
        EXPECT_FALSE(isTrue(host.get(script.instance(name), "current"))) << label;
    }
    EXPECT_TRUE(isTrue(host.get(script.instance(u"Controller"), "current")));
    EXPECT_EQ(Host::text(host.call1(script.instance(u"Drive"), "getName")), u"MainDrive");
    // The deleted component's node and port instances went with it.
    EXPECT_HOST_ERROR(host.get(script.instance(u"Sensor"), "current"), INVALID_HANDLE);
    EXPECT_HOST_ERROR(host.get(script.instance(u"Sensor.out"), "current"), INVALID_HANDLE);
    EXPECT_HOST_ERROR(host.get(script.propertyValue(u"Sensor", u"Physical.mass"), "current"), INVALID_HANDLE);

    // Destroyed, the ArchitectureInstance tells the host once, with its framework model's UUID,
    // and takes its instances along.
    script.destroyAnalysis();
    EXPECT_EQ(script.takeDeleted(), std::vector<std::u16string>{script.uuidOf(given.analysisModel)});
    for (char const* label : {"Top", "Controller", "Drive", "Drive.shaft", "link"}) {
        std::u16string const name(label, label + std::char_traits<char>::length(label));
        EXPECT_HOST_ERROR(host.get(script.instance(name), "current"), INVALID_HANDLE) << label;
    }
    EXPECT_HOST_ERROR(host.get(script.analysis(), "immediateUpdate"), INVALID_HANDLE);
    // Its listener went with it.
    tool.setDriveMass(20);
    EXPECT_TRUE(script.takeReports().empty());
}

TEST_F(EndToEndTest, WithoutImmediateUpdateTheReportsComeAndTheAnalysisStaysAsItWas) {
    std::vector<std::size_t> counts;
    for (Edit const& edit : storyEdits()) {
        edit.change(tool);
        std::vector<Report> const reports = script.takeReports();
        ASSERT_EQ(reports.size(), 1u) << edit.title;
        counts.push_back(reports[0].records.size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 3}));
    EXPECT_TRUE(isTrue(host.get(script.propertyValue(u"Drive", u"Physical.mass"), "current")));
    for (char const* label : {"Top", "Drive", "Sensor", "Sensor.out"}) {
        std::u16string const name(label, label + std::char_traits<char>::length(label));
        EXPECT_TRUE(isTrue(host.get(script.instance(name), "current"))) << label;
    }
    EXPECT_EQ(Host::number(script.cachedValue(u"Sensor", u"Physical.mass")), 0.2);
}

// The drive's node is filed under the architecture it stands for, its port under that
// architecture's port, both in the library model: deleting the architecture there removes them.
TEST_F(EndToEndTest, ADeletionInTheOtherModelRemovesTheInstancesStandingForIt) {
    script.setImmediateUpdate(true);
    tool.deleteMotor();
    std::vector<Report> const reports = script.takeReports();
    ASSERT_EQ(reports.size(), 1u);
    std::vector<std::pair<std::u16string, std::u16string>> got;
    for (ReportRecord const& record : reports[0].records)
        got.emplace_back(record.instance, record.set);
    EXPECT_EQ(got, (std::vector<std::pair<std::u16string, std::u16string>>{{u"Drive", u"#D"}, {u"Drive.shaft", u"#D"}}));
    EXPECT_HOST_ERROR(host.get(script.instance(u"Drive"), "current"), INVALID_HANDLE);
    EXPECT_HOST_ERROR(host.get(script.instance(u"Drive.shaft"), "current"), INVALID_HANDLE);
    EXPECT_HOST_ERROR(host.get(script.propertyValue(u"Drive", u"Physical.mass"), "current"), INVALID_HANDLE);
    // The connector stays, without the end that went.
    EXPECT_EQ(Host::count(host.get(script.instance(u"link"), "dest")), 0u);
    EXPECT_EQ(host.nativeOf(host.get(script.instance(u"link"), "source")), host.nativeOf(script.instance(u"Controller.cmd")));
    EXPECT_TRUE(isTrue(host.get(script.instance(u"Controller"), "current")));
}

TEST_F(EndToEndTest, TheTreeReadsBackThroughTheHost) {
    std::vector<std::string> const tree = {
        "node Top",
        "  node Controller",
        "    port cmd",
        "  node Drive",
        "    Physical.mass = 12.5 kg",
        "    Physical.power = 750 W",
        "    port shaft",
        "  node Sensor",
        "    Physical.mass = 0.2 kg",
        "    port out",
        "  connector link: Controller.cmd -> Drive.shaft",
    };
    EXPECT_EQ(script.tree(), tree);
}

// However the analysis ends, once the script has let go of every host object and the tool has
// closed every model, the host holds no object, no array and no contained copy more than before.
// The script also holds collection objects, which hold their owners.
TEST(EndToEndEndings, AnalysisThatLetsGoOfEverythingLeavesNothing) {
    struct Ending {
        char const* label;
        // drop lets go of every host object of the script and the tool.
        std::function<void(AnalysisScript&, ModellingTool&, std::function<void()> const& drop)> end;
    };
    std::vector<Ending> const endings = {
        {"destroyed, dropped, closed",
         [](AnalysisScript& script, ModellingTool& tool, std::function<void()> const& drop) {
             script.destroyAnalysis();
             drop();
             tool.closeModels();
         }},
        {"dropped while the models are open, then closed",
         [](AnalysisScript&, ModellingTool& tool, std::function<void()> const& drop) {
             drop();
             tool.closeModels();
         }},
        {"closed while the script holds its objects, then dropped",
         [](AnalysisScript&, ModellingTool& tool, std::function<void()> const& drop) {
             tool.closeModels();
             drop();
         }},
    };
    for (Ending const& ending : endings) {
        SCOPED_TRACE(ending.label);
        Host host;
        std::size_t const arrays = zemlo::fakehost::liveArrays();
        std::size_t const copies = zemlo::fakehost::liveContainedCopies();
        {
            loadAnalysisLibrary(host);
            ModellingTool tool;
            AnalysisScript script(host);
            GivenSpecification given = tool.handOver();
            script.instantiate(given);
            script.setImmediateUpdate(true);
            std::vector<HostValue> held = {
                host.get(script.analysis(), "instances"),
                host.get(script.analysis(), "modelValueSets"),
                host.get(script.instance(u"Top"), "children"),
                host.get(script.instance(u"Drive"), "propertyValues"),
                host.get(script.propertyValue(u"Drive", u"Physical.mass"), "dimensions"),
                host.get(script.instance(u"Sensor"), "ports"),
            };
            for (Edit const& edit : storyEdits()) {
                edit.change(tool);
                script.followRenames(script.takeReports());
            }
            EXPECT_FALSE(script.tree().empty());
            ending.end(script, tool, [&] {
                held.clear();
                script.dropAll();
                given = GivenSpecification();
            });
            EXPECT_EQ(zemlo::fakehost::liveHostObjects(), 0u);
        }
        EXPECT_EQ(zemlo::fakehost::liveHostObjects(), 0u);
        EXPECT_EQ(zemlo::fakehost::liveContainedCopies(), copies);
        zemlo::fakehost::reset();
        EXPECT_EQ(zemlo::fakehost::liveArrays(), arrays);
    }
}

} // namespace
