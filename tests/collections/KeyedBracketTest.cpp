// The change bracket of the keyed collections and their proxy table, read from the framework's
// journal: which calls open an Operation and announce the change, which announce without one,
// and which stay silent (refusals, calls with nothing to do, resolution).

#include "coltest/Testing.hpp"

#include <qm/zero/testing/Journal.hpp>

#include <functional>

namespace coltest {
namespace {

using qm::zero::KEEP_EXISTING;
using qm::zero::REPLACE_EXISTING;
using qm::zero::THROW_ON_COLLISION;
using qm::zero::testing::countJournal;
using qm::zero::testing::JournalEvent;

// The state in which a case starts: held is filed in both the index and the crowd, and twin is
// another element with the same key that is filed in neither. The items are created from the model
// member, which therefore has to be declared before them.
struct Scene {
    Model& model;
    Box& box;
    // Home for proxy targets outside the box's model; local is the counterpart whose target can be
    // found in the model itself.
    Model elsewhere = Model::create(u"elsewhere");
    Item held = Item::create(model, u"held");
    Item twin = Item::create(model, u"held");
    Item fresh = Item::create(model, u"fresh");
    Item local = Item::create(model, u"local");

    // These inserts run before the measured call, so their own brackets are not part of a case's
    // numbers.
    Scene(Model& m, Box& b) : model(m), box(b) {
        box.index().insert(held, THROW_ON_COLLISION);
        box.crowd().insert(held);
    }
    Box::ItemMap& index() { return box.index(); }
    // Serves both as preparation, where its change is not counted, and as the measured call in
    // InsertProxy.
    void withProxyOf(Item const& target) { box.index().insert(makeProxy(model, target), THROW_ON_COLLISION); }
};

// One row of the table: prepare runs unmeasured, then act runs while the events of the subject
// collection are counted.
struct BracketCase {
    char const* name;
    BoxFeature subject;
    std::function<void(Scene&)> prepare;
    std::function<void(Scene&)> act;
    std::size_t opened;     // Operations opened and committed on the collection
    std::size_t modifying;  // change announcements of the collection
};

auto const nothing = [](Scene&) {};

// The pairs read as opened, then modifying. A refused or pointless typed call gives 0, 0:
// InsertTakenKey raises before a bracket opens. The basic calls do not look first, so
// BasicAddTakenKey and BasicRemoveAbsent give 1, 1, while GenericRemoveAbsent gives 0, 0.
// BasicClear is the one row with 0, 1, an announcement without an Operation. GenericClearEmpty
// gives 1, 1 although there is nothing to clear.
BracketCase const cases[] = {
    {"InsertNew", INDEX, nothing, [](Scene& s) { s.index().insert(s.fresh, THROW_ON_COLLISION); }, 1, 1},
    {"InsertHeld", INDEX, nothing, [](Scene& s) { s.index().insert(s.held, THROW_ON_COLLISION); }, 0, 0},
    {"InsertInvalid", INDEX, nothing, [](Scene& s) { s.index().insert(Item(), THROW_ON_COLLISION); }, 0, 0},
    {"InsertTakenKey", INDEX, nothing,
     [](Scene& s) { EXPECT_FALSE(keyRaisedBy([&] { s.index().insert(s.twin, THROW_ON_COLLISION); }).empty()); }, 0, 0},
    {"KeepExisting", INDEX, nothing, [](Scene& s) { s.index().insert(s.twin, KEEP_EXISTING); }, 0, 0},
    {"ReplaceExisting", INDEX, nothing, [](Scene& s) { s.index().insert(s.twin, REPLACE_EXISTING); }, 1, 1},
    {"InsertProxy", INDEX, nothing, [](Scene& s) { s.withProxyOf(Item::create(s.elsewhere, u"p")); }, 1, 1},
    {"BasicAddTakenKey", INDEX, nothing, [](Scene& s) { s.index().basicAdd(s.twin); }, 1, 1},
    {"BasicRemoveAbsent", INDEX, nothing, [](Scene& s) { s.index().basicRemove(s.fresh); }, 1, 1},
    {"BasicClear", INDEX, nothing, [](Scene& s) { s.index().basicClear(); }, 0, 1},
    {"BasicCopyValues", INDEX, nothing, [](Scene& s) { s.index().basicCopyValues(s.box.index()); }, 1, 1},
    {"ResolveAdd", INDEX, nothing, [](Scene& s) { s.index().resolveAdd(s.fresh); }, 0, 0},
    {"ResolveLocal", INDEX, [](Scene& s) { s.withProxyOf(s.local); }, [](Scene& s) { s.index().resolveLocal(); }, 0, 0},
    {"ContainsProxyTo", INDEX, [](Scene& s) { s.withProxyOf(s.local); },
     [](Scene& s) { EXPECT_TRUE(s.index().basicContainsProxyTo(s.local)); }, 0, 0},
    {"RemoveProxyWithoutTable", INDEX, nothing, [](Scene& s) { s.index().removeProxy(makeProxy(s.model, s.local)); }, 0, 0},
    {"RemoveAbsentProxy", INDEX, [](Scene& s) { s.withProxyOf(s.local); },
     [](Scene& s) { s.index().removeProxy(makeProxy(s.model, s.fresh)); }, 1, 1},
    {"GenericRemoveAbsent", INDEX, nothing, [](Scene& s) { s.index().getGenericInterface()->genericRemove(s.fresh); }, 0, 0},
    {"GenericRemoveForeign", INDEX, nothing,
     [](Scene& s) {
         // The exception is caught inside the act, so the bracket can still be read afterwards;
         // the non-empty key proves that the call did raise.
         EXPECT_FALSE(keyRaisedBy([&] { s.index().getGenericInterface()->genericRemove(Stranger::create(s.model)); }).empty());
     },
     0, 0},
    {"GenericRemoveHeld", INDEX, nothing, [](Scene& s) { s.index().getGenericInterface()->genericRemove(s.held); }, 1, 1},
    {"GenericClearEmpty", ITEMS, nothing, [](Scene& s) { s.box.items().getGenericInterface()->genericClear(); }, 1, 1},
    {"MultimapInsert", CROWD, nothing, [](Scene& s) { s.box.crowd().insert(s.twin); }, 1, 1},
    {"MultimapInsertHeld", CROWD, nothing, [](Scene& s) { s.box.crowd().insert(s.held); }, 0, 0},
    {"MultimapBasicAdd", CROWD, nothing, [](Scene& s) { s.box.crowd().basicAdd(s.held); }, 1, 1},
};

// Joins the box fixture with a parameter, so each row runs as a test of its own with a fresh box.
class KeyedBracketTest : public BoxTest, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(KeyedBracketTest, OpensAndAnnouncesAsSpecified) {
    BracketCase const& c = GetParam();
    Scene scene(model, box);
    c.prepare(scene);
    // Chooses the collection whose events count, so a row for CROWD or ITEMS is not measured on
    // the index.
    void const* const subject = &box.collection(c.subject);
    expectBracket(subject, [&] { c.act(scene); }, c.opened, c.modifying);
}

// The row's name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Calls, KeyedBracketTest, ::testing::ValuesIn(cases),
                         [](auto const& info) { return std::string(info.param.name); });

// The model check comes first, before any change, for elements and proxies alike.
TEST_F(BoxTest, ModelCheckPrecedesTheChange) {
    Item const fresh = item(u"fresh");
    // Started after the item exists, so that the first entry comes from the insert and not from
    // the creation.
    qm::zero::testing::startJournal();
    box.index().insert(fresh, THROW_ON_COLLISION);
    qm::zero::testing::stopJournal();
    auto const& entries = qm::zero::testing::journal();
    // Stops the test here on an empty journal, where front() would be undefined.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().event, JournalEvent::CheckCompatibleModel);
    EXPECT_EQ(entries.front().other, fresh.getImpl());
}

// Bookkeeping of an entering element comes after its entry is made, inside the bracket.
TEST_F(BoxTest, EnteringBookkeepingRunsInsideTheBracket) {
    Item const fresh = item(u"fresh");
    qm::zero::testing::startJournal();
    box.index().insert(fresh, THROW_ON_COLLISION);
    qm::zero::testing::stopJournal();
    std::vector<JournalEvent> order;
    for (auto const& entry : qm::zero::testing::journal()) {
        // The collection's own events are kept apart from its model check, which comes before the
        // bracket. InverseAddThis is picked by event alone, because it is journaled under the
        // owner's impl and not under the collection.
        bool const bracket = entry.subject == &box.index() && entry.event != JournalEvent::CheckCompatibleModel;
        if (bracket || entry.event == JournalEvent::InverseAddThis) {
            order.push_back(entry.event);
        }
    }
    // The opposite is set between the announcement and the commit, so the entry and its
    // bookkeeping belong to one Operation.
    std::vector<JournalEvent> const expected{JournalEvent::OperationOpened, JournalEvent::Modifying,
                                             JournalEvent::InverseAddThis, JournalEvent::OperationCommitted};
    EXPECT_EQ(order, expected);
}

// The owner takes an entering element through the opposite when the feature has one, a
// containment included; only a containment without opposite records the container itself.
TEST_F(BoxTest, EnteringBookkeepingFollowsTheFeature) {
    struct Case {
        BoxFeature feature;
        std::size_t inverseAdds;
        std::size_t containments;
    };
    // ITEMS and INDEX have an opposite and so expect one inverse add and no containment record;
    // CROWD contains without an opposite and expects the reverse.
    for (Case const c : {Case{ITEMS, 1, 0}, Case{INDEX, 1, 0}, Case{CROWD, 0, 1}}) {
        Item const fresh = item(u"fresh");
        // Each round needs a journal of its own: entries left from ITEMS would make the inverse
        // adds for INDEX 2 instead of 1.
        qm::zero::testing::startJournal();
        view(c.feature).genericAdd(fresh);
        qm::zero::testing::stopJournal();
        // Counting by the box's impl leaves out events journaled for other objects, such as the
        // entering element.
        EXPECT_EQ(countJournal(JournalEvent::InverseAddThis, box.getImpl()), c.inverseAdds) << c.feature;
        EXPECT_EQ(countJournal(JournalEvent::SetContainedByThis, box.getImpl()), c.containments) << c.feature;
    }
}

} // namespace
} // namespace coltest
