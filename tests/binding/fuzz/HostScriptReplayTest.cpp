// The host boundary's corpus replayed in every build (the fuzz target needs clang): every file
// keeps the rules, the seeds match their scripts and still reach their calls, and the rules
// themselves catch what they are there for.

#include "HostScript.hpp"
#include "Seeds.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"

#include <qm/zero/Model.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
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

// One case per file, so that ctest runs the corpus in shards side by side.
std::vector<std::string> corpusFiles() {
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(corpus))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class HostScriptCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(HostScriptCorpus, KeepsTheRules) {
    hostfuzz::Report const report = hostfuzz::runScript(readFile(corpus / GetParam()));
    EXPECT_EQ(report.finding, "") << traceOf(report);
}

INSTANTIATE_TEST_SUITE_P(Files, HostScriptCorpus, ::testing::ValuesIn(corpusFiles()),
                         [](::testing::TestParamInfo<std::string> const& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

TEST(HostScriptCorpusSize, HoldsTheSeedsAndTheLongRuns) { EXPECT_GE(corpusFiles().size(), 300u); }

TEST(HostScriptSeeds, AreTheirScriptsAndReachTheirCalls) {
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

// The walk finds a link whose opposite end does not hold the element back, from either side.
TEST(HostScriptRules, TheConsistencyWalkFindsAOneSidedLink) {
    using namespace corvane::analysis;
    qm::zero::Model const model = qm::zero::Model::create(u"opposite");
    ConnectorInstance const wire = ConnectorInstance::create(model);
    PortInstance const port = PortInstance::create(model);
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        wire->setSource(port);
        transaction.commit();
    }
    EXPECT_EQ(hostfuzz::inconsistencyOf(model), "");

    // The connector's own field, past the port's outgoing connectors.
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        wire->basicSetSource(PortInstance());
        transaction.commit();
    }
    std::string const found = hostfuzz::inconsistencyOf(model);
    EXPECT_NE(found.find("does not hold it"), std::string::npos) << found;
    model->close();
}

// The state comparison sees a change of a plain value and of a reference, and none after a
// rollback.
TEST(HostScriptRules, TheStateComparisonSeesChangesAndRollbacks) {
    using namespace corvane::analysis;
    qm::zero::Model const model = qm::zero::Model::create(u"state");
    NodeInstance const parent = NodeInstance::create(model);
    NodeInstance const node = NodeInstance::create(model);
    hostfuzz::ModelState const start = hostfuzz::stateOf(model);
    EXPECT_EQ(hostfuzz::differenceOf(start, hostfuzz::stateOf(model)), "");
    for (auto const& change : std::vector<std::function<void()>>{[&] { node->setCurrent(false); },
                                                                 [&] { node->setParent(parent); }}) {
        qm::zero::Transaction transaction = model->beginTransaction();
        change();
        EXPECT_NE(hostfuzz::differenceOf(start, hostfuzz::stateOf(model)), "");
        transaction.rollBack();
        EXPECT_EQ(hostfuzz::differenceOf(start, hostfuzz::stateOf(model)), "");
    }
    model->close();
}

} // namespace
