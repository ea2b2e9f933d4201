// How an unordered set announces its changes, read from the framework's journal: its typed and
// untyped changes open one Operation, its raw members announce even when nothing changes, its
// basic clear announces without an Operation, and refusals, calls with nothing to do and the
// resolution of proxies stay silent.

#include "coltest/Testing.hpp"

#include "corvane/analysis/CollectionFactory.hpp"

#include <qm/zero/testing/Journal.hpp>

#include <functional>

namespace coltest {
namespace {

using qm::zero::AbstractOwnedCollection;
using qm::zero::testing::JournalEvent;
using Set = Box::ItemSet;

// The cases are lambdas at namespace scope rather than members, so the two using declarations
// below must stay in a public section or the table no longer compiles.
class SetBracketTest : public BoxTest {
public:
    // The cases of the table below reach the fixture from outside.
    using BoxTest::item;
    using BoxTest::model;

    // A second model: a proxy to one of its elements is left alone by resolveLocal() and goes in
    // only with resolveAll().
    Model elsewhere = Model::create(u"elsewhere");
    Item a = item(u"a");
    Item b = item(u"b");

    // Creates a new target on each call, so two calls with the same name still give proxies to two
    // different elements.
    Item farProxy(std::u16string const& name) { return makeProxy(model, Item::create(elsewhere, name)); }
};

struct SetBracketCase {
    char const* name;
    // Fixture and set come in as parameters because the table is built before any fixture exists.
    // Whatever this step does is left out of the counts; only `call` is measured.
    std::function<void(SetBracketTest&, Set&)> prepare;
    std::function<void(SetBracketTest&, Set&)> call;
    std::size_t operations; // opened, and each one committed
    std::size_t announced;  // modifying() calls
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SetBracketCase. Without it a failing case would be printed as raw bytes.
void PrintTo(SetBracketCase const& c, std::ostream* os) { *os << c.name; }

// The preparation for cases that start from an empty set with no proxy table.
auto const nothing = [](SetBracketTest&, Set&) {};

SetBracketCase const setCases[] = {
    // refused or nothing to do
    {"insertOfAHeldElement", [](SetBracketTest& t, Set& s) { s.insert(t.a); },
     [](SetBracketTest& t, Set& s) { s.insert(t.a); }, 0, 0},
    {"insertOfAnEmptyHandle", nothing, [](SetBracketTest&, Set& s) { s.insert(Item()); }, 0, 0},
    {"genericAddOfAForeignClass", nothing,
     [](SetBracketTest& t, Set& s) {
         Stranger const stranger = Stranger::create(t.model);
         // The exception is caught inside the measured call, so the counts are still compared
         // afterwards: the class must be tested before an Operation opens, or this case would see
         // 1 instead of 0.
         EXPECT_ANY_THROW(s.getGenericInterface()->genericAdd(stranger));
     },
     0, 0},
    {"genericRemoveOfAnElementNotHeld", [](SetBracketTest& t, Set& s) { s.insert(t.a); },
     [](SetBracketTest& t, Set& s) { s.getGenericInterface()->genericRemove(t.b); }, 0, 0},
    {"removeProxyWithoutATable", nothing, [](SetBracketTest& t, Set& s) { s.removeProxy(t.farProxy(u"p")); }, 0, 0},
    {"resolveAdd", nothing, [](SetBracketTest& t, Set& s) { EXPECT_TRUE(s.resolveAdd(t.a)); }, 0, 0},
    {"resolutionPasses",
     [](SetBracketTest& t, Set& s) {
         // One proxy for each pass: the first leads to an element of the set's own model, the
         // second into the other model.
         s.insert(makeProxy(t.model, t.a));
         s.insert(t.farProxy(u"p"));
     },
     [](SetBracketTest& t, Set& s) {
         // The order matters. The local pass takes in `a` and leaves the far proxy for
         // resolveAll(); the other way round, resolveLocal() would find nothing left to do.
         s.resolveLocal();
         s.resolveAll();
         // The table is empty by now, so the query has no match to move in.
         EXPECT_FALSE(s.basicContainsProxyTo(t.b));
     },
     0, 0},
    {"replaceProxy", [](SetBracketTest& t, Set& s) { s.insert(makeProxy(t.model, t.b)); },
     [](SetBracketTest& t, Set& s) { s.replaceProxy(t.b, 0); }, 0, 0},
    // announced without an Operation
    {"basicClear", [](SetBracketTest& t, Set& s) { s.insert(t.a); }, [](SetBracketTest&, Set& s) { s.basicClear(); },
     0, 1},
    {"genericBasicClear", [](SetBracketTest& t, Set& s) { s.insert(t.a); },
     [](SetBracketTest&, Set& s) { s.getGenericInterface()->genericBasicClear(); }, 0, 1},
    // one Operation each
    {"insert", nothing, [](SetBracketTest& t, Set& s) { s.insert(t.a); }, 1, 1},
    {"insertOfAProxy", nothing, [](SetBracketTest& t, Set& s) { s.insert(t.farProxy(u"p")); }, 1, 1},
    {"removeProxyNotInTheTable", [](SetBracketTest& t, Set& s) { s.insert(t.farProxy(u"p")); },
     [](SetBracketTest& t, Set& s) { s.removeProxy(t.farProxy(u"q")); }, 1, 1},
    {"basicAddOfAHeldElement", [](SetBracketTest& t, Set& s) { s.insert(t.a); },
     [](SetBracketTest& t, Set& s) { s.basicAdd(t.a); }, 1, 1},
    {"basicRemoveOfAnElementNotHeld", nothing, [](SetBracketTest& t, Set& s) { s.basicRemove(t.b); }, 1, 1},
    {"genericRemove", [](SetBracketTest& t, Set& s) { s.insert(t.a); },
     [](SetBracketTest& t, Set& s) { s.getGenericInterface()->genericRemove(t.a); }, 1, 1},
    {"genericClearOfAnEmptySet", nothing, [](SetBracketTest&, Set& s) { s.getGenericInterface()->genericClear(); },
     1, 1},
    {"genericClearDropsProxiesUnannounced",
     [](SetBracketTest& t, Set& s) {
         // One element and one pending proxy are dropped, yet the expected count is 1
         // announcement, not 2.
         s.insert(t.a);
         s.insert(t.farProxy(u"p"));
     },
     [](SetBracketTest&, Set& s) {
         s.getGenericInterface()->genericClear();
         // Checked within the call because a case has no later hook. The size alone would not do,
         // since it leaves pending proxies out.
         EXPECT_TRUE(s.getAllValuesAndProxies().empty());
     },
     1, 1},
    {"basicCopyValues",
     [](SetBracketTest& t, Set& s) {
         // Gives the copy something to replace: its source comes from a new, empty box, so both
         // the element and the proxy have to go within one Operation.
         s.insert(t.a);
         s.insert(t.farProxy(u"p"));
     },
     [](SetBracketTest& t, Set& s) { s.basicCopyValues(*makeDetachedCopy(Box::create(t.model), TAGS)); }, 1, 1},
};

// Adds the parameter to the fixture in a class of its own, so that the plain SetBracketTest stays
// usable with TEST_F further down.
class SetBracketCaseTest : public SetBracketTest, public ::testing::WithParamInterface<SetBracketCase> {};

TEST_P(SetBracketCaseTest, OpensAndAnnouncesWhatItChanges) {
    SetBracketCase const& c = GetParam();
    Set& s = box.tags();
    // Runs outside the bracket: in "basicClear", for example, the insert made here would otherwise
    // raise the expected 0 and 1 to 1 and 2.
    c.prepare(*this, s);
    AbstractOwnedCollection const* const subject = &s;
    expectBracket(subject, [&] { c.call(*this, s); }, c.operations, c.announced);
}

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Calls, SetBracketCaseTest, ::testing::ValuesIn(setCases),
                         [](auto const& info) { return std::string(info.param.name); });

// --- order of the calls in a set that contains its elements ---

class HeldPackage : public meta::AbstractMetaPackage {
public:
    // Describes the containing feature by hand, so the set under test can be made by the factory
    // instead of being taken from the box.
    meta::Property unorderedContainment() {
        meta::Property property =
            createProperty(u"kept", qm::zero::ValueFlags::SET, true, "5d0c1a70-0000-4000-8004-000000000001");
        property->setType(Item::metaClass());
        // Unordered and unique together select the set. A feature that led the factory to another
        // kind of collection would fail the dynamic_cast to Set& in the test.
        property->setIsOrdered(false);
        property->setIsUnique(true);
        return property;
    }
};

meta::Property const& keptProperty() {
    // Initialised on first use, the package before the property it makes. The package is never
    // deleted, so it outlives whatever still refers to it at program exit.
    static HeldPackage* const maker = new HeldPackage();
    static meta::Property const property = maker->unorderedContainment();
    return property;
}

// Returns the events in the order of the journal, which is what the test compares.
std::vector<JournalEvent> eventsOf(AbstractOwnedCollection const* collection) {
    std::vector<JournalEvent> events;
    for (auto const& entry : qm::zero::testing::journal()) {
        // The two container events pass whatever their subject is, so the result is meaningful
        // only for a journal that spans a single change.
        if (entry.subject == collection || entry.event == JournalEvent::SetContainedByThis ||
            entry.event == JournalEvent::BasicSetContainer) {
            events.push_back(entry.event);
        }
    }
    return events;
}

// The model check comes before anything opens; the owner takes an entering element once it is in
// the set, and lets a leaving one go while it is still held, all inside the one Operation.
TEST_F(SetBracketTest, ContainmentIsRecordedInsideTheOperation) {
    // Made before the journal starts, so that nothing its construction does can show up in the
    // lists. This pointer owns the set; the box only serves as its owner in the model.
    std::unique_ptr<AbstractOwnedCollection> const made(
        corvane::analysis::CollectionFactories::createCollection<Item>(box, keptProperty()));
    auto& set = dynamic_cast<Set&>(*made);

    // Each recording encloses one call. The second list below holds no event of the insert, so
    // starting again must begin with an empty journal.
    qm::zero::testing::startJournal();
    set.insert(a);
    qm::zero::testing::stopJournal();
    EXPECT_EQ(eventsOf(&set), (std::vector<JournalEvent>{JournalEvent::CheckCompatibleModel, JournalEvent::OperationOpened,
                                                         JournalEvent::Modifying, JournalEvent::SetContainedByThis,
                                                         JournalEvent::BasicSetContainer,
                                                         JournalEvent::OperationCommitted}));

    qm::zero::testing::startJournal();
    // Erasing by position is enough, as `a` is the only element.
    set.erase(set.begin());
    qm::zero::testing::stopJournal();
    // Two events fewer than for the insert: a leaving element needs no model check, and
    // SetContainedByThis belongs to entering only.
    EXPECT_EQ(eventsOf(&set), (std::vector<JournalEvent>{JournalEvent::OperationOpened, JournalEvent::Modifying,
                                                         JournalEvent::BasicSetContainer,
                                                         JournalEvent::OperationCommitted}));
    // The events show only that the container was touched; this shows that it ended up empty.
    EXPECT_FALSE(a.container());
}

} // namespace
} // namespace coltest
