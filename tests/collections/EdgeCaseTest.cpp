// Edge cases of sequences and of factory-made sets: what a proxy in a slot is told and not told,
// what a search resolves on its way, elements that died while held, and removal from a set that
// contains its elements.

#include "coltest/Testing.hpp"

#include "corvane/analysis/CollectionFactory.hpp"

namespace coltest {
namespace {

using Names = std::vector<std::u16string>;
using Sequence = Box::ItemSequence;

class EdgeTest : public BoxTest {
protected:
    // Every slot as held: a name, or "~" for a proxy.
    static Names slots(Sequence const& s) {
        Names names;
        for (ModelElement const& e : s.getAllValuesAndProxies()) {
            names.push_back(e->isProxy() ? u"~" : nameOf(e));
        }
        return names;
    }

    Item unresolvable() {
        qm::zero::ProxyId const id(qm::zero::ElementId(u"0b5e0000-0000-4000-8000-00000000ed9e", u"coltest.Item"),
                                   boost::none);
        return Item(static_cast<Item::Impl*>(model->createProxy(Item::metaClass(), id).getImpl()));
    }
};

// A proxy added to a sequence gets the owner at its end like any element; when its slot is
// assigned while it stays unresolved, the new element is told and the proxy is not.
TEST_F(EdgeTest, AnUnresolvedProxyInAReplacedSlotIsNotTold) {
    Item const proxy = unresolvable();
    box.links().push_back(proxy);
    EXPECT_EQ(proxy.holder(), box);

    Item const b = item(u"b");
    box.links().replace(box.links().begin(), b);
    EXPECT_EQ(slots(box.links()), Names{u"b"});
    EXPECT_EQ(b.holder(), box);
    EXPECT_EQ(proxy.holder(), box);
}

// A search that finds nothing still resolves every proxy it passes, and opens nothing.
TEST_F(EdgeTest, RemovalOfAnAbsentElementResolvesTheProxiesItPasses) {
    Item const a = item(u"a");
    box.sources().push_back(makeProxy(model, a));
    box.sources().push_back(unresolvable());
    box.sources().push_back(item(u"b"));
    std::size_t const before = changeSets();
    box.sources().getGenericInterface()->genericRemove(item(u"absent"));
    EXPECT_EQ(slots(box.sources()), (Names{u"a", u"~", u"b"}));
    EXPECT_EQ(changeSets(), before);
}

// The raw removal compares slots as stored: a proxy goes only when that same proxy is given, and
// nothing is resolved on the way.
TEST_F(EdgeTest, BasicRemovalMatchesAProxyOnlyByItself) {
    Item const a = item(u"a");
    Item const proxy = makeProxy(model, a);
    box.sources().basicAdd(proxy);
    box.sources().basicRemove(a);
    EXPECT_EQ(slots(box.sources()), Names{u"~"});
    box.sources().basicRemove(proxy);
    EXPECT_TRUE(box.sources().empty());
    box.sources().basicRemove(Item());
    EXPECT_TRUE(box.sources().empty());
}

// An element that dies while held stays in its slot and is listed; only a removal takes it out.
TEST_F(EdgeTest, ElementsThatDiedWhileHeldAreListed) {
    Item const a = item(u"a");
    box.sources().push_back(a);
    box.sources().push_back(item(u"b"));
    a->destroy();
    std::vector<ModelElement> const listed = box.sources().getAllValues();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], a);
    EXPECT_FALSE(listed[0]);
    EXPECT_EQ(box.sources().getAllValuesAndProxies().size(), 2u);
    EXPECT_EQ(box.sources().getGenericInterface()->genericSize(), 2u);

    // The untyped members ignore it; the typed removal by position takes it out.
    auto& view = dynamic_cast<qm::zero::GenericSequenceInterface&>(*box.sources().getGenericInterface());
    EXPECT_EQ(view.genericIndexOf(a), -1);
    EXPECT_FALSE(view.genericContains(a));
    view.genericRemove(a);
    EXPECT_EQ(view.genericSize(), 2u);
    box.sources().erase(box.sources().begin());
    EXPECT_EQ(namesOf(box.sources()), Names{u"b"});
}

#ifndef NDEBUG
// Positions and indexes are the caller's to keep inside the sequence; a debug build stops at
// once on one outside it, before anything changes.
struct OutOfRange {
    char const* name;
    void (*call)(Sequence& s, Sequence& other, Item const& held, Item const& fresh);
};

void PrintTo(OutOfRange const& c, std::ostream* os) { *os << c.name; }

OutOfRange const outOfRange[] = {
    {"replaceAtTheSize", [](Sequence& s, Sequence&, Item const&, Item const& fresh) {
         dynamic_cast<qm::zero::GenericSequenceInterface&>(*s.getGenericInterface()).genericReplace(fresh, 2);
     }},
    {"ensureAtPastTheEndOfANewElement", [](Sequence& s, Sequence&, Item const&, Item const& fresh) {
         s.getGenericInterface()->genericEnsureAt(fresh, 3);
     }},
    {"ensureAtTheSizeOfAHeldElement", [](Sequence& s, Sequence&, Item const& held, Item const&) {
         s.getGenericInterface()->genericEnsureAt(held, 2);
     }},
    {"insertAtAnotherSequencesPosition",
     [](Sequence& s, Sequence& other, Item const&, Item const& fresh) { s.insert(other.begin(), fresh); }},
    {"eraseAtTheEnd", [](Sequence& s, Sequence&, Item const&, Item const&) { s.erase(s.end()); }},
    {"eraseOfAReversedRange", [](Sequence& s, Sequence&, Item const&, Item const&) { s.erase(s.end(), s.begin()); }},
    {"replaceAtTheEnd", [](Sequence& s, Sequence&, Item const&, Item const& fresh) { s.replace(s.end(), fresh); }},
};

class OutOfRangeTest : public EdgeTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(OutOfRangeTest, StopsDebugBuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Item const held = item(u"held");
    box.links().push_back(held);
    box.links().push_back(item(u"other"));
    Box const elsewhere = Box::create(model);
    elsewhere.links().push_back(item(u"theirs"));
    Item const fresh = item(u"fresh");
    EXPECT_DEATH(GetParam().call(box.links(), elsewhere.links(), held, fresh), "Assertion");
}

INSTANTIATE_TEST_SUITE_P(Calls, OutOfRangeTest, ::testing::ValuesIn(outOfRange),
                         [](auto const& info) { return std::string(info.param.name); });
#endif

// --- moving an element between two owners ---

struct MoveCase {
    char const* name;
    BoxFeature feature;
    void (*put)(Sequence&, Item const&);
    Names after; // the second owner's sequence, which held "first"
};

void PrintTo(MoveCase const& c, std::ostream* os) { *os << c.name; }

void putBack(Sequence& s, Item const& e) { s.push_back(e); }
void putFront(Sequence& s, Item const& e) { s.insert(s.begin(), e); }
void putInPlace(Sequence& s, Item const& e) { s.replace(s.begin(), e); }
void putThroughTheView(Sequence& s, Item const& e) { s.getGenericInterface()->genericEnsureAt(e, 0); }

MoveCase const moves[] = {
    {"partsPushBack", PARTS, &putBack, {u"first", u"moved"}},
    {"partsInsert", PARTS, &putFront, {u"moved", u"first"}},
    {"partsReplace", PARTS, &putInPlace, {u"moved"}},
    {"partsEnsureAt", PARTS, &putThroughTheView, {u"moved", u"first"}},
    {"linksPushBack", LINKS, &putBack, {u"first", u"moved"}},
    {"linksInsert", LINKS, &putFront, {u"moved", u"first"}},
    {"linksReplace", LINKS, &putInPlace, {u"moved"}},
    {"linksEnsureAt", LINKS, &putThroughTheView, {u"moved", u"first"}},
    {"membersPushBack", MEMBERS, &putBack, {u"first", u"moved"}},
    {"membersInsert", MEMBERS, &putFront, {u"moved", u"first"}},
    {"membersReplace", MEMBERS, &putInPlace, {u"moved"}},
    {"membersEnsureAt", MEMBERS, &putThroughTheView, {u"moved", u"first"}},
};

class MoveTest : public EdgeTest, public ::testing::WithParamInterface<MoveCase> {};

// A containment or an opposite end admits one owner: an element that a second owner's sequence
// takes leaves the first owner's, whichever operation put it there, and the first keeps its order.
TEST_P(MoveTest, TheFormerOwnerLetsGo) {
    MoveCase const& c = GetParam();
    Box const other = Box::create(model);
    auto& from = static_cast<Sequence&>(box.collection(c.feature));
    auto& to = static_cast<Sequence&>(other.collection(c.feature));
    Item const x = item(u"x");
    Item const moved = item(u"moved");
    Item const y = item(u"y");
    for (Item const& e : {x, moved, y}) {
        from.push_back(e);
    }
    to.push_back(item(u"first"));

    c.put(to, moved);
    EXPECT_EQ(namesOf(from), (Names{u"x", u"y"}));
    EXPECT_EQ(namesOf(to), c.after);
    EXPECT_EQ(c.feature == LINKS ? moved.holder() : Box(static_cast<Box::Impl*>(moved.container().getImpl())), other);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTest, ::testing::ValuesIn(moves),
                         [](auto const& info) { return std::string(info.param.name); });

// --- a set the factory makes for an unordered containment ---

class ContainmentPackage : public meta::AbstractMetaPackage {
public:
    meta::Property unorderedContainment() {
        meta::Property property = createProperty(u"held", qm::zero::ValueFlags::SET, true, "5d0c1a70-0000-4000-8003-000000000001");
        property->setType(Item::metaClass());
        property->setIsOrdered(false);
        property->setIsUnique(true);
        return property;
    }
};

meta::Property const& heldProperty() {
    static ContainmentPackage* const maker = new ContainmentPackage();
    static meta::Property const property = maker->unorderedContainment();
    return property;
}

// A new set starts at the standard load factor and without a proxy table. Without an opposite, a containment set takes
// its elements in and lets them go: a removal and a clear leave them uncontained, and the set's
// proxies go with the clear.
TEST_F(EdgeTest, FactorySetOfAContainmentReleasesWhatItRemoves) {
    std::unique_ptr<qm::zero::AbstractOwnedCollection> const made(
        corvane::analysis::CollectionFactories::createCollection<Item>(box, heldProperty()));
    auto& set = dynamic_cast<Box::ItemSet&>(*made);
    EXPECT_EQ(set.elements().max_load_factor(), 1.0F);
    EXPECT_EQ(set.proxyTable(), nullptr);
    qm::zero::GenericCollectionInterface& view = *set.getGenericInterface();
    Item const a = item(u"a");
    Item const b = item(u"b");
    Item const c = item(u"c");
    for (Item const& e : {a, b, c}) {
        view.genericAdd(e);
        EXPECT_EQ(e.container(), box);
    }
    view.genericRemove(a);
    EXPECT_FALSE(a.container());
    EXPECT_EQ(view.genericSize(), 2u);

    Model const elsewhere = Model::create(u"elsewhere");
    set.insert(makeProxy(model, Item::create(elsewhere, u"far")));
    ASSERT_NE(set.proxyTable(), nullptr);
    EXPECT_EQ(set.proxyTable()->max_load_factor(), 1.0F);
    view.genericClear();
    EXPECT_FALSE(b.container());
    EXPECT_FALSE(c.container());
    EXPECT_TRUE(set.getAllValuesAndProxies().empty());
}

} // namespace
} // namespace coltest
