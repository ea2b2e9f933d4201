// Specification edits against what the host receives and what they leave in the instance tree:
// one table of edits, each run with immediateUpdate on (marks and destructions kept) and off (the
// same report, nothing kept), then the paths around it: rollback, the busy model, failing and
// destroying host functions, re-linking to a model not watched yet.
#include "TrackedSpecification.hpp"

#include <corvane/property/Value.hpp>
#include <zemlo/HostCallError.hpp>
#include <zemlo/test/Expect.hpp>
#include <plinthos/core/except/IException.hpp>

#include <boost/uuid/string_generator.hpp>

#include <functional>
#include <tuple>

using namespace trackingtest;
using Records = std::vector<std::string>;
using Names = std::set<std::string>;

namespace {

struct Edit {
    char const* name;
    std::function<void(TrackedSpecification&)> edit;
    // The records of the one report expected; none: no report at all.
    Records records;
    // With immediateUpdate on: what is no longer current and what is gone; everything else stays.
    Names stale;
    Names gone = {};
    bool strict = false;
};

HostValue dbl(double value) { return Host::dbl(value); }

void setMass(TrackedSpecification& f, double value, std::u16string const& units) {
    f.spec.setValue(f.c1, f.mass, u"mass", dbl(value).get(), units);
}

std::vector<Edit> const& edits() {
    static std::vector<Edit> const table = {
        {"cached value changed", [](auto& f) { setMass(f, 7, u"kg"); }, {"C1|Mass|mass|1"}, {"C1", "C1/1/Mass.mass"}},
        {"units changed", [](auto& f) { f.spec.value(f.c1, f.mass, u"mass")->setUnits(u"g"); }, {"C1|Mass|mass|2"},
         {"C1", "C1/1/Mass.mass"}},
        {"cached value and units changed", [](auto& f) { setMass(f, 7, u"g"); }, {"C1|Mass|mass|3"},
         {"C1", "C1/1/Mass.mass"}},
        {"cached value changed to the same value", [](auto& f) { setMass(f, 5, u"kg"); }, {}, {}},
        {"cached value emptied", [](auto& f) { f.spec.setValue(f.c1, f.mass, u"mass", Host::emptyDouble().get(), u"kg"); },
         {"C1|Mass|mass|1"}, {"C1", "C1/1/Mass.mass"}},
        {"cached value cleared", [](auto& f) { f.spec.setValue(f.c1, f.mass, u"mass", nullptr, u"kg"); },
         {"C1|Mass|mass|1"}, {"C1", "C1/1/Mass.mass"}},
        {"value created", [](auto& f) { f.spec.setValue(f.c1, f.mass, u"cg", dbl(1).get()); }, {"C1|Mass|cg|1"},
         {"C1", "C1/1/Mass.cg"}},
        {"value created for an instance without value sets",
         [](auto& f) { f.spec.setValue(f.c2, f.spec.apply(f.c2, f.massSet), u"mass", nullptr); }, {"C2|Mass||1"}, {"C2"}},
        {"value created in a set the first value set lacks",
         [](auto& f) { f.spec.setValue(f.c1, f.spec.apply(f.c1, f.spec.propertySet(u"Heat", {u"t"})), u"t", nullptr); },
         {"C1|Heat|t|1"}, {"C1"}},
        {"property set applied, strict", [](auto& f) { f.spec.apply(f.c2, f.massSet); }, {"C2||-|0"}, {"C2"}, {}, true},
        {"property set applied, not strict", [](auto& f) { f.spec.apply(f.c2, f.massSet); }, {}, {}},
        {"stereotypes and name changed together, strict",
         [](auto& f) {
             qm::zero::Transaction t = f.spec.spec()->beginTransaction();
             f.spec.apply(f.c1, f.massSet);
             f.c1->setP_Name(u"C1x");
             t.commit();
         },
         {"C1||-|0"}, {"C1"}, {}, true},
        {"component added", [](auto& f) { f.spec.component(f.top, u"C3"); }, {"Top||-|0"}, {"Top"}},
        {"port added", [](auto& f) { f.spec.architecturePort(f.top, u"p"); }, {"Top||-|0"}, {"Top"}},
        {"connector added", [](auto& f) { f.spec.connector(f.top, u"k2", f.c2Out, f.c1In); }, {"Top||-|0"}, {"Top"}},
        {"component and connector added in one change",
         [](auto& f) {
             qm::zero::Transaction t = f.spec.spec()->beginTransaction();
             f.spec.component(f.top, u"C3");
             f.spec.connector(f.top, u"k2", f.c2Out, f.c1In);
             t.commit();
         },
         {"Top||-|0", "Top||-|0"}, {"Top"}},
        {"component removed", [](auto& f) { f.c2->destroy(); }, {"C2|#D|-|0", "Top||-|0"}, {"Top"}, {"C2"}},
        {"component removed whose node is filed under two of its elements",
         [](auto& f) {
             f.owner->addInstanceToMap(f.instances.at("C2"), f.c2Out);
             f.c2->destroy();
         },
         {"C2|#D|-|0", "C2|#D|-|0", "Top||-|0"}, {"Top"}, {"C2"}},
        {"connector removed", [](auto& f) { f.k->destroy(); }, {"k|#D|-|0", "Top||-|0"}, {"Top"}, {"k"}},
        {"architecture port removed", [](auto& f) { f.sub1In->destroy(); }, {"C1.in|#D|-|0", "C1||-|0"}, {"C1"},
         {"C1.in"}},
        {"component renamed", [](auto& f) { f.c1->setP_Name(u"C1x"); }, {"C1|#N|-|0"}, {"C1"}},
        {"alternative of a variant renamed", [](auto& f) { f.a1->setP_Name(u"A1x"); }, {}, {}},
        {"variant renamed: the alternatives' instances", [](auto& f) { f.v->setP_Name(u"W"); }, {"C1|#N|-|0"}, {"C1"}},
        {"component re-linked: the new architecture's instances", [](auto& f) { f.c2->setArchitecture(f.sub1); },
         {"C1|#I|-|0"}, {"C1"}},
        {"component re-linked to nothing", [](auto& f) { f.c2->setP_ArchitectureProxy(corvane::services::proxy::ProxySource()); },
         {}, {}},
        {"component port renamed: found through its architecture port", [](auto& f) { f.c1In->setP_Name(u"input"); },
         {"C1.in|#N|-|0"}, {"C1.in"}},
        {"architecture port renamed", [](auto& f) { f.sub1In->setP_Name(u"input"); }, {"C1.in|#N|-|0"}, {"C1.in"}},
        {"connector renamed", [](auto& f) { f.k->setP_Name(u"k1"); }, {}, {}},
    };
    return table;
}

class SpecificationEdit : public TrackedSpecification, public ::testing::WithParamInterface<std::tuple<std::size_t, bool>> {};

} // namespace

TEST_P(SpecificationEdit, ReachesTheHostAndMarksTheTree) {
    auto const [index, immediate] = GetParam();
    Edit const& e = edits().at(index);
    owner->setImmediateUpdate(immediate);
    owner->setIsStrict(e.strict);

    e.edit(*this);

    std::vector<Records> const expected = e.records.empty() ? std::vector<Records>{} : std::vector<Records>{e.records};
    EXPECT_EQ(reports(), expected) << e.name;
    EXPECT_EQ(stale(), immediate ? e.stale : Names{}) << e.name;
    EXPECT_EQ(gone(), immediate ? e.gone : Names{}) << e.name;
}

INSTANTIATE_TEST_SUITE_P(Edits, SpecificationEdit,
                         ::testing::Combine(::testing::Range<std::size_t>(0, edits().size()), ::testing::Bool()),
                         [](auto const& info) {
                             std::string name = edits().at(std::get<0>(info.param)).name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name + (std::get<1>(info.param) ? "_kept" : "_rolled_back");
                         });

using ChangeReport = TrackedSpecification;

TEST_F(ChangeReport, ARolledBackChangeSendsNothing) {
    owner->setImmediateUpdate(true);
    {
        qm::zero::Transaction t = spec.spec()->beginTransaction();
        c1->setP_Name(u"C1x");
        spec.component(top, u"C3");
        t.rollBack();
    }
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(stale().empty());
}

TEST_F(ChangeReport, EachWatchedModelReportsItsOwnChanges) {
    EXPECT_EQ(spec.spec()->getListenerCount(), 1U);
    EXPECT_EQ(spec.lib()->getListenerCount(), 1U);
    owner->setImmediateUpdate(true);
    sub1In->setP_Name(u"input"); // lib
    c1->setP_Name(u"C1x");       // spec
    EXPECT_EQ(reports(), (std::vector<Records>{{"C1.in|#N|-|0"}, {"C1|#N|-|0"}}));
    EXPECT_EQ(stale(), (Names{"C1", "C1.in"}));
}

// Rolled back, the marks are undone but the map entries of deleted elements are gone: the
// instance survives and no later change of its element can find it.
TEST_F(ChangeReport, WithoutImmediateUpdateADeletedElementsInstanceSurvivesUnfiled) {
    Instance const n2 = instances.at("C2");
    ASSERT_FALSE(filedUnder(c2).empty());
    c2->destroy();
    EXPECT_EQ(reports(), (std::vector<Records>{{"C2|#D|-|0", "Top||-|0"}}));
    EXPECT_TRUE(n2);
    EXPECT_TRUE(n2.getImpl()->*Instance::Impl::Features::Current::field);
    EXPECT_TRUE(filedUnder(c2).empty());
    EXPECT_EQ(filedUnder(sub2), (std::vector<ModelElement::Impl const*>{n2.getImpl()})) << "other keys keep it";
    EXPECT_EQ(model->findElement(n2->getUUID()).getImpl(), n2.getImpl());
}

TEST_F(ChangeReport, KeptChangesAreOneUndoableStepOfTheInstanceModel) {
    owner->setImmediateUpdate(true);
    std::size_t const before = model->getUndoDepth();
    c2->destroy();
    EXPECT_EQ(gone(), (Names{"C2"}));
    EXPECT_EQ(model->getUndoDepth(), before + 1);
    model->undo();
    EXPECT_TRUE(gone().empty());
    EXPECT_TRUE(stale().empty());
}

// While the instance model is busy the host gets one element per change, every field unset,
// and nothing is marked or destroyed.
TEST_F(ChangeReport, ABusyInstanceModelGetsTheUnfilledReport) {
    owner->setImmediateUpdate(true);
    model->raiseBusyCount();
    c2->destroy();
    model->lowerBusyCount();
    EXPECT_EQ(reports(), (std::vector<Records>{{"-|-|-|-", "-|-|-|-"}}));
    EXPECT_TRUE(stale().empty());
    EXPECT_TRUE(gone().empty());
    EXPECT_TRUE(filedUnder(c2).empty());
}

// The host's failure leaves the editing call; the specification change and the kept marks stand.
TEST_F(ChangeReport, AFailingHostFunctionReachesTheEditorAfterTheChange) {
    owner->setImmediateUpdate(true);
    host.failFunction(MAKE_REPORT, "Test:reportRefused");
    EXPECT_HOST_ERROR(c1->setP_Name(u"C1x"), "Test:reportRefused");
    EXPECT_EQ(c1->getP_Name(), u"C1x");
    EXPECT_EQ(stale(), (Names{"C1"}));
    EXPECT_EQ(reports(), (std::vector<Records>{{"C1|#N|-|0"}}));

    host.removeFunction(MAKE_REPORT);
    EXPECT_HOST_ERROR(c1->setP_Name(u"C1y"), "Zemlo:UndefinedFunction");
}

// An instance the host destroyed while it was still filed is reported, and nothing is set on it.
TEST_F(ChangeReport, AnInstanceDestroyedBehindTheListenersBackIsReportedUntouched) {
    owner->setImmediateUpdate(true);
    instances.at("C1")->destroy();
    instances.at("C1.in")->destroy();
    ASSERT_EQ(filedUnder(sub1).size(), 1U);
    setMass(*this, 7, u"kg"); // C1 has no values any more: nothing due
    c1->setP_Name(u"C1x");
    sub1In->destroy();
    EXPECT_EQ(reports(), (std::vector<Records>{{"C1|#N|-|0"}, {"C1.in|#D|-|0", "C1||-|0"}}));
    EXPECT_EQ(gone(), (Names{"C1", "C1.in"}));
    EXPECT_TRUE(stale().empty());
    EXPECT_TRUE(instances.at("C1").getImpl()->*Instance::Impl::Features::Current::field &&
                instances.at("C1.in").getImpl()->*Instance::Impl::Features::Current::field)
        << "nothing set on what is gone";
}

// The host may drop the whole instance model from inside the report it receives.
TEST_F(ChangeReport, TheHostMayDestroyTheInstanceModelDuringTheReport) {
    owner->setImmediateUpdate(true);
    std::weak_ptr<SpecificationListener> const listener = owner->getListener();
    int calls = 0;
    host.onFunction(MAKE_REPORT, [&](std::vector<zxArray_tag*> const&) {
        ++calls;
        owner->destroy();
        model->clearUndoHistory(); // nothing left that could bring the listener back
        EXPECT_FALSE(listener.expired()) << "the running report holds it";
        return zemlo::test::HostValues{};
    });
    c1->setP_Name(u"C1x");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(owner);
    EXPECT_TRUE(listener.expired()) << "and lets it go when done";
    EXPECT_EQ(spec.spec()->getListenerCount(), 0U);
    EXPECT_EQ(spec.lib()->getListenerCount(), 0U);
    c1->setP_Name(u"C1y");
    EXPECT_EQ(calls, 1) << "nothing listens any more";
}

// A component re-linked to an architecture of a model not watched yet makes the listener watch
// that model; the instances the host filed under the new architecture are reported.
TEST_F(ChangeReport, ReLinkingWatchesTheNewArchitecturesModel) {
    Model const other = Model::create(u"other");
    design::Architecture const sub3 = spec.architecture(u"Sub3", other);
    owner->addInstanceToMap(instances.at("C2"), sub3);
    EXPECT_FALSE(owner->getListener()->hasListener(sub3));

    c2->setArchitecture(sub3);
    EXPECT_EQ(reports(), (std::vector<Records>{{"C2|#I|-|0"}}));
    ASSERT_NE(owner->getListener()->findListener(other), nullptr);
    EXPECT_TRUE(owner->getListener()->findListener(other)->isAttached());

    spec.component(sub3, u"Inner");
    EXPECT_EQ(reports(), (std::vector<Records>{{"C2|#I|-|0"}, {"C2||-|0"}}));
    other->close();
}

TEST_F(ChangeReport, UuidTextsAreLowerCaseInStorageOrder) {
    boost::uuids::uuid const id = boost::uuids::string_generator()("00112233-4455-6677-8899-aabbccddeeff");
    NodeInstance const fixed = NodeInstance::create(model, id);
    fixed->setInstanceModel(owner);
    file("fixed", fixed);
    owner->addInstanceToMap(fixed, sub2);
    c2->setP_Name(u"C2x");
    auto const calls = host.callsTo(MAKE_REPORT);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(Host::text(Host::field(calls[0][1], "InstanceUUID", 0)), u"00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(reports(), (std::vector<Records>{{"fixed|#N|-|0", "C2|#N|-|0"}})) << "most recently filed first";
}

// A record the instance model refuses (a proxy instance cannot be marked) fails the whole report:
// the specification change stands, nothing of the report is kept, nothing reaches the host and
// no host array is left behind.
TEST_F(ChangeReport, AFailureWhileMarkingKeepsNothingOfTheReport) {
    owner->setImmediateUpdate(true);
    Model const elsewhere = Model::create(u"elsewhere");
    NodeInstance const real = NodeInstance::create(elsewhere);
    ModelElement const proxy = model->createProxy(real->getPersistentProxyId(true), [](Model const& m, boost::uuids::uuid const& u) {
        return ModelElement(new NodeInstance::Impl(m, u));
    });
    owner->addInstanceToMap(Instance(static_cast<Instance::Impl*>(proxy.getImpl())), sub2);
    std::size_t const arrays = zemlo::fakehost::liveArrays();
    std::size_t const steps = model->getUndoDepth();

    std::string raised;
    try {
        c2->setP_Name(u"C2x");
    } catch (plinthos::core::except::IMsgIDException const& e) {
        raised = e.GetBaseMsgIDObj().getKey();
    }
    EXPECT_EQ(raised, "CannotModifyProxy");
    EXPECT_EQ(c2->getP_Name(), u"C2x");
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(stale().empty());
    EXPECT_EQ(model->getUndoDepth(), steps);
    EXPECT_EQ(zemlo::fakehost::liveArrays(), arrays);
}
