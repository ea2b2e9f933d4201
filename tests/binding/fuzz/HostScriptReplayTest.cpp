// The host boundary's corpus replayed in every build (the fuzz target needs clang): every file
// keeps the rules, the seeds match their scripts and still reach their calls, and the rules
// themselves catch what they are there for.

#include "HostScript.hpp"
#include "Seeds.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"

#include <qm/zero/Model.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::filesystem::path const corpus = CORVANE_HOST_FUZZ_CORPUS;

std::vector<std::uint8_t> readFile(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string traceOf(hostfuzz::Report const& report) {
    std::ostringstream out;
    for (std::string const& line : report.trace)
        out << "  " << line << "\n";
    return out.str();
}

TEST(HostScriptCorpus, EveryFileKeepsTheRules) {
    std::size_t files = 0;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        hostfuzz::Report const report = hostfuzz::runScript(readFile(entry.path()));
        EXPECT_EQ(report.finding, "") << traceOf(report);
    }
    EXPECT_GT(files, 0u);
}

TEST(HostScriptCorpus, SeedsAreTheirScriptsAndReachTheirCalls) {
    for (hostfuzz::Seed const& seed : hostfuzz::seeds()) {
        SCOPED_TRACE(seed.name);
        EXPECT_EQ(readFile(corpus / ("seed-" + seed.name)), seed.bytes)
            << "the corpus file is stale: run binding_host_fuzz_seeds " << corpus;
        hostfuzz::Report const report = hostfuzz::runScript(seed.bytes);
        EXPECT_EQ(report.finding, "") << traceOf(report);
        EXPECT_GE(report.succeeded, seed.succeeding) << traceOf(report);
    }
}

TEST(HostScriptBounds, AScriptStopsAfterItsLastCallOrTheBound) {
    struct Case {
        char const* label;
        std::vector<std::uint8_t> bytes;
        std::size_t calls;
    };
    // Operation 3 reads a property (an object and a name byte); 0 bytes read past the end.
    std::vector<Case> const cases = {
        {"empty", {}, 0},
        {"one call cut short", {3}, 1},
        {"long", std::vector<std::uint8_t>(1000, 3), hostfuzz::MAX_CALLS},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        hostfuzz::Report const report = hostfuzz::runScript(c.bytes);
        EXPECT_EQ(report.calls, c.calls);
        EXPECT_EQ(report.finding, "");
    }
}

// The walk finds a member filed under a name it no longer has, and a member its owner does not
// file.
TEST(HostScriptRules, TheConsistencyWalkFindsAStaleKey) {
    using namespace corvane::analysis;
    qm::zero::Model const model = qm::zero::Model::create(u"walk");
    InstanceModel const owner = InstanceModel::create(model);
    NodeInstance const node = NodeInstance::create(model);
    node->setP_Name(u"a");
    node->setInstanceModel(owner);
    EXPECT_EQ(hostfuzz::inconsistencyOf(model), "");

    // The named element's own setter, past the node's re-filing.
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        node->corvane::internal::NamedElement::Impl::setP_Name(u"b");
        transaction.commit();
    }
    std::string const found = hostfuzz::inconsistencyOf(model);
    // Seen from the map or from the member, whichever the walk meets first.
    EXPECT_NE(found.find("instances"), std::string::npos) << found;
    EXPECT_NE(found.find(boost::uuids::to_string(node->getUUID())), std::string::npos) << found;
    model->close();
}

} // namespace
