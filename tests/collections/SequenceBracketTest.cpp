// How sequence operations announce their changes: a refused or empty-handed call opens no
// Operation and announces nothing, a change runs inside one (nested where an operation builds on
// another), the other end is told after the element is in, and resolving a proxy is no change.

#include "coltest/Testing.hpp"

#include "qm/zero/testing/Journal.hpp"

#include <functional>

namespace coltest {
namespace {

using qm::zero::AbstractOwnedCollection;
using qm::zero::GenericSequenceInterface;
using qm::zero::testing::JournalEvent;
using Names = std::vector<std::u16string>;
using Sequence = Box::ItemSequence;

// Fixture for both the table and the single tests. It adds two items and typed access to the box's
// sequences, so a row or a test needs only a feature, the items and the model.
class BracketTest : public BoxTest {
public:
    // The cases of the tables below reach the fixture from outside.
    using BoxTest::model;
    using BoxTest::item;

    // The downcast is unchecked, so callers must pass a feature whose collection really is a
    // Box::ItemSequence, as LINKS, PARTS and SOURCES are used here.
    Sequence& seq(BoxFeature f) const { return static_cast<Sequence&>(box.collection(f)); }
    GenericSequenceInterface& generic(BoxFeature f) { return dynamic_cast<GenericSequenceInterface&>(view(f)); }

    // Builds a proxy from a fixed id for which no item is created here, so a slot filled with it
    // still holds a proxy when replaceProxy is called. Each call uses the same id.
    Item unresolvable() {
        qm::zero::ProxyId const id(qm::zero::ElementId(u"0b5e0000-0000-4000-8000-00000000b0c5", u"coltest.Item"),
                                   boost::none);
        // createProxy hands back a general element. The static_cast to Item's Impl relies on the
        // proxy having been made for Item::metaClass() just above.
        return Item(static_cast<Item::Impl*>(model->createProxy(Item::metaClass(), id).getImpl()));
    }

    // Both items are created while the fixture is constructed, after the base has set up the
    // model, so their creation never falls inside a measured call.
    Item a = item(u"a");
    Item b = item(u"b");
};

struct BracketCase {
    char const* name;
    BoxFeature feature;
    // Runs before the measurement starts, so the changes it makes to reach the starting contents
    // are not in the two counts.
    std::function<void(BracketTest&, Sequence&)> prepare;
    std::function<void(BracketTest&, Sequence&)> call;
    std::size_t operations;  // opened, and each one committed
    std::size_t announced;   // modifying() calls
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BracketCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(BracketCase const& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class BracketCaseTest : public BracketTest, public ::testing::WithParamInterface<BracketCase> {};

auto const nothing = [](BracketTest&, Sequence&) {};
// Lets the counts still be checked after a call that refuses by throwing. It returns normally when
// nothing is thrown too, so rows using it check the bracket, not the exception.
void swallow(std::function<void()> const& call) {
    try {
        call();
    } catch (std::exception const&) {
    }
}

// Names become test name suffixes, so they must be unique and made of letters, digits or
// underscores. The two numbers closing a row are totals over nested levels: push_back of a new
// element counts its own Operation plus that of the inner append, giving 2 and 2.
BracketCase const bracketCases[] = {
    // refused or nothing to do: no Operation, nothing announced
    {"pushBackOfAHeldElement", LINKS, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest& t, Sequence& s) { s.push_back(t.a); }, 0, 0},
    {"pushBackOfAnEmptyHandle", LINKS, nothing, [](BracketTest&, Sequence& s) { s.push_back(Item()); }, 0, 0},
    {"insertOfAHeldElement", PARTS, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest& t, Sequence& s) { s.insert(s.begin(), t.a); }, 0, 0},
    {"replaceByTheSameElement", LINKS, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest& t, Sequence& s) { s.replace(s.begin(), t.a); }, 0, 0},
    {"replaceByAnElementHeldElsewhere", LINKS,
     [](BracketTest& t, Sequence& s) {
         // With [a, b] held, putting b into slot 0 would make it appear twice.
         s.push_back(t.a);
         s.push_back(t.b);
     },
     [](BracketTest& t, Sequence& s) { swallow([&] { s.replace(s.begin(), t.b); }); }, 0, 0},
    {"replaceByAnEmptyHandle", SOURCES, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest&, Sequence& s) { swallow([&] { s.replace(s.begin(), Item()); }); }, 0, 0},
    {"genericAddOfAForeignClass", SOURCES, nothing,
     [](BracketTest& t, Sequence& s) {
         // The stranger lives in t.model, as the proxies of other rows do, so its class and not
         // its model is what sets it apart.
         Stranger const stranger = Stranger::create(t.model);
         swallow([&] { s.getGenericInterface()->genericAdd(stranger); });
     },
     0, 0},
    {"genericRemoveOfAnElementNotHeld", SOURCES, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest& t, Sequence& s) { s.getGenericInterface()->genericRemove(t.b); }, 0, 0},
    {"basicRemoveOfAnElementNotHeld", SOURCES, nothing, [](BracketTest& t, Sequence& s) { s.basicRemove(t.b); }, 0, 0},
    {"resolutionOnRead", SOURCES, [](BracketTest& t, Sequence& s) { s.basicAdd(makeProxy(t.model, t.b)); },
     [](BracketTest&, Sequence& s) {
         // The slot holds a proxy for b. Both reading calls share one bracket, so the zeros cover
         // their sum.
         s.getAllValues();
         s.resolveAll();
     },
     0, 0},
    {"replaceProxy", LINKS, [](BracketTest& t, Sequence& s) { s.push_back(t.unresolvable()); },
     [](BracketTest& t, Sequence& s) { s.replaceProxy(t.b, 0); }, 0, 0},
    {"containsProxyTo", SOURCES, [](BracketTest& t, Sequence& s) { s.basicAdd(makeProxy(t.model, t.b)); },
     [](BracketTest& t, Sequence& s) { EXPECT_TRUE(s.basicContainsProxyTo(t.b)); }, 0, 0},
    // the basic clear announces without an Operation
    {"basicClear", LINKS, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest&, Sequence& s) { s.basicClear(); }, 0, 1},
    // changes: one Operation each, nested where one builds on another
    {"pushBackNestsTheBasicAppend", LINKS, nothing, [](BracketTest& t, Sequence& s) { s.push_back(t.a); }, 2, 2},
    {"insert", SOURCES, nothing, [](BracketTest& t, Sequence& s) { s.insert(s.end(), t.a); }, 1, 1},
    {"replace", PARTS, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest& t, Sequence& s) { s.replace(s.begin(), t.b); }, 1, 1},
    {"genericClearOfAnEmptySequence", LINKS, nothing,
     [](BracketTest&, Sequence& s) { s.getGenericInterface()->genericClear(); }, 1, 1},
    {"eraseOfAnEmptyRange", SOURCES, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest&, Sequence& s) { s.erase(s.begin(), s.begin()); }, 1, 1},
    {"ensureAtOfAHeldElementOnlyExchanges", LINKS,
     [](BracketTest& t, Sequence& s) {
         // From [a, b], moving b to position 0 needs one exchange. In the next row b is not held
         // yet, so an insertion comes first and both counts rise to 2.
         s.push_back(t.a);
         s.push_back(t.b);
     },
     [](BracketTest& t, Sequence& s) { s.getGenericInterface()->genericEnsureAt(t.b, 0); }, 1, 1},
    {"ensureAtOfANewElementInsertsThenExchanges", LINKS, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest& t, Sequence& s) { s.getGenericInterface()->genericEnsureAt(t.b, 0); }, 2, 2},
    {"basicCopyValues", LINKS, [](BracketTest& t, Sequence& s) { s.push_back(t.a); },
     [](BracketTest& t, Sequence& s) { s.basicCopyValues(*makeDetachedCopy(Box::create(t.model), LINKS)); }, 1, 1},
};

TEST_P(BracketCaseTest, OpensAndAnnouncesWhatItChanges) {
    BracketCase const& c = GetParam();
    Sequence& s = seq(c.feature);
    c.prepare(*this, s);
    // Converted to the base type first because subjects are compared by address, and a base
    // subobject may lie at another address than the full sequence.
    AbstractOwnedCollection const* const subject = &s;
    expectBracket(subject, [&] { c.call(*this, s); }, c.operations, c.announced);
}

// The generator replaces numeric suffixes with row names, as in
// Calls/BracketCaseTest.OpensAndAnnouncesWhatItChanges/insert.
INSTANTIATE_TEST_SUITE_P(Calls, BracketCaseTest, ::testing::ValuesIn(bracketCases),
                         [](auto const& info) { return std::string(info.param.name); });

// The model check comes before anything opens; the owner is entered at the element's end once the
// element is in the vector, inside the outer Operation, after the inner append has committed.
TEST_F(BracketTest, PushBackTellsTheOtherEndAfterTheAppend) {
    qm::zero::testing::startJournal();
    box.links().push_back(a);
    qm::zero::testing::stopJournal();
    // Taken after the recording, which works only because links() returns the same sequence object
    // on each call.
    AbstractOwnedCollection const* const subject = &box.links();
    std::vector<JournalEvent> order;
    for (auto const& entry : qm::zero::testing::journal()) {
        // The inverse entry is let through whatever its subject, since it concerns the element's
        // end and not the sequence. Other entries count only if they are about this sequence.
        if (entry.subject == subject || entry.event == JournalEvent::InverseAddThis) {
            order.push_back(entry.event);
        }
    }
    // Read as brackets: the first Operation closes with the last entry, the second with the commit
    // just before InverseAddThis. The two openings and two Modifying entries match the 2 and 2 of
    // the pushBackNestsTheBasicAppend row.
    EXPECT_EQ(order, (std::vector<JournalEvent>{JournalEvent::CheckCompatibleModel, JournalEvent::OperationOpened, JournalEvent::Modifying,
                                                JournalEvent::OperationOpened, JournalEvent::Modifying,
                                                JournalEvent::OperationCommitted, JournalEvent::InverseAddThis,
                                                JournalEvent::OperationCommitted}));
}

TEST_F(BracketTest, ReplaceRefusesADeadElement) {
    box.sources().push_back(a);
    // b is destroyed while outside the sequence, so its destruction has no slot to empty there and
    // the final contents depend on replace alone. The handle b stays usable as an argument.
    b->destroy();
    EXPECT_EQ(keyRaisedBy([&] { box.sources().replace(box.sources().begin(), b); }), "CannotAddNonExistentObject");
    // Slot 0 must still hold a after the exception, which shows that the refusal leaves the old
    // element in place.
    EXPECT_EQ(namesOf(box.sources()), Names{u"a"});
}

} // namespace
} // namespace coltest
