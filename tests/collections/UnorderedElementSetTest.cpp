// Unordered element sets: membership by identity, the untyped view, the clears, the raw members,
// and proxies kept in the table beside the set.

#include "coltest/Testing.hpp"

#include <algorithm>

namespace coltest {
namespace {

using Names = std::vector<std::u16string>;
using Set = Box::ItemSet;

class SetTest : public BoxTest {
protected:
    // Home of the targets that resolveLocal() must not reach.
    Model elsewhere = Model::create(u"elsewhere");
    Set& tags() const { return box.tags(); }

    // A hash set has no fixed order, so expectations with more than one name go through here;
    // those with a single name compare directly.
    static Names sorted(Names names) {
        std::sort(names.begin(), names.end());
        return names;
    }
    // A table never allocated and an empty one both count as 0. Tests that care about the
    // difference look at proxyTable() itself.
    std::size_t pending() const { return tags().proxyTable() == nullptr ? 0 : tags().proxyTable()->size(); }
};

TEST_F(SetTest, InsertAddsEachElementOnce) {
    // Has to be read before the first insert, which may rehash to more buckets.
    EXPECT_EQ(tags().elements().bucket_count(), 1u);
    EXPECT_EQ(tags().elements().max_load_factor(), 1.0F);
    Item const a = item(u"a");
    // Counted after `a` was created. The later `before + 1` spans both inserts, so the refused
    // second one must add no change set.
    std::size_t const before = changeSets();
    auto const first = tags().insert(a);
    EXPECT_TRUE(first.second);
    auto const second = tags().insert(a);
    EXPECT_FALSE(second.second);
    // A duplicate is answered with the position of the element already held, not with end().
    EXPECT_EQ(second.first, first.first);
    EXPECT_EQ(changeSets(), before + 1);

    // The handle still refers to something, but its element is destroyed; insert treats it like
    // the empty handle and returns end() and false.
    Item const gone = item(u"gone");
    gone->destroy();
    for (Item const& invalid : {Item(), gone}) {
        auto const refused = tags().insert(invalid);
        EXPECT_FALSE(refused.second);
        EXPECT_EQ(refused.first, tags().end());
    }
    EXPECT_EQ(tags().size(), 1u);
    // Neither valid nor refused elements allocate the table; it takes a proxy to do that.
    EXPECT_EQ(tags().proxyTable(), nullptr);
}

TEST_F(SetTest, ProxiesWaitInTheTable) {
    Item const proxy = makeProxy(model, Item::create(elsewhere, u"p"));
    auto const result = tags().insert(proxy);
    // The same answer as for an invalid handle, although the proxy was accepted: the result speaks
    // only of the set, so a caller has to look at the table to tell the two apart.
    EXPECT_FALSE(result.second);
    EXPECT_EQ(result.first, tags().end());
    EXPECT_TRUE(tags().empty());
    EXPECT_EQ(view(TAGS).genericSize(), 0u);
    EXPECT_FALSE(view(TAGS).genericContains(proxy));
    EXPECT_EQ(pending(), 1u);

    Item const a = item(u"a");
    tags().insert(a);
    std::vector<ModelElement> const all = tags().getAllValuesAndProxies();
    ASSERT_EQ(all.size(), 2u);
    // Positions can be compared here without sorting because the values come first and the proxies
    // follow.
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], proxy);

    // The untyped remove does reach the table, even though genericContains() has just denied the
    // proxy.
    view(TAGS).genericRemove(proxy);
    EXPECT_EQ(pending(), 0u);
}

TEST_F(SetTest, GenericMembersTestTheClass) {
    Stranger const stranger = Stranger::create(model);
    // First the add, then the remove: both refuse a foreign class with the same key, although the
    // key speaks of adding.
    for (bool removing : {false, true}) {
        std::optional<Raised> const raised = raisedBy([&] {
            removing ? view(TAGS).genericRemove(stranger) : view(TAGS).genericAdd(stranger);
        });
        // Stops the test here if nothing was raised, as the lines below dereference the optional.
        ASSERT_TRUE(raised);
        EXPECT_EQ(raised->key, "CannotAddIncompatibleTypes");
        ASSERT_EQ(raised->arguments.size(), 2u);
        // The class that was offered comes first, the element class of the set second.
        EXPECT_EQ(std::get<std::u16string>(raised->arguments[0]), u"coltest.Stranger");
        EXPECT_EQ(std::get<std::u16string>(raised->arguments[1]), u"coltest.Item");
    }
    // Asking is not refused: a foreign class gets a plain false where add and remove throw.
    EXPECT_FALSE(view(TAGS).genericContains(stranger));
    // An empty handle is ignored without an exception, while an element of a subclass passes the
    // class test; so only "sub" is held at the end.
    view(TAGS).genericAdd(Item());
    view(TAGS).genericAdd(SubItem::create(model, u"sub"));
    EXPECT_EQ(namesOf(tags()), Names{u"sub"});
}

TEST_F(SetTest, RemovingWhatIsNotHeldOpensNothing) {
    tags().insert(item(u"a"));
    std::size_t const before = changeSets();
    // "b" is created after the count was taken, so the comparison also relies on creation adding
    // no change set.
    view(TAGS).genericRemove(item(u"b"));
    view(TAGS).genericRemove(Item());
    EXPECT_EQ(changeSets(), before);
    EXPECT_EQ(tags().size(), 1u);
}

// Unlike the keyed views, the basic clear of a set leaves the pending proxies; the full clear
// empties the table too and keeps it allocated.
TEST_F(SetTest, BasicClearKeepsProxiesTheFullClearDropsThem) {
    tags().insert(item(u"a"));
    tags().insert(makeProxy(model, Item::create(elsewhere, u"p")));
    view(TAGS).genericBasicClear();
    EXPECT_EQ(view(TAGS).genericSize(), 0u);
    EXPECT_EQ(pending(), 1u);

    tags().insert(item(u"b"));
    view(TAGS).genericClear();
    EXPECT_EQ(view(TAGS).genericSize(), 0u);
    EXPECT_EQ(pending(), 0u);
    // The table is now empty but not null, unlike after basicCopyValues() from a set without one.
    EXPECT_NE(tags().proxyTable(), nullptr);

    // Clearing the empty set still opens and commits one change.
    expectBracket(&tags(), [&] { view(TAGS).genericClear(); }, 1, 1);
}

TEST_F(SetTest, RawMembersAnnounceEvenWhenNothingChanges) {
    Item const a = item(u"a");
    tags().insert(a);
    Item const absent = item(u"absent");
    // Two calls, neither of which alters the set, give two Operations and two announcements. The
    // checked insert() of a held element would give none.
    expectBracket(&tags(), [&] {
        tags().basicAdd(a);
        tags().basicRemove(absent);
    }, 2, 2);
    EXPECT_EQ(tags().size(), 1u);
    // resolveAdd() reports whether the element went in, so a held one gives false.
    EXPECT_FALSE(tags().resolveAdd(a));
    tags().basicRemove(a);
    EXPECT_TRUE(tags().empty());
}

// Identity decides: two implementations that share a UUID are two elements.
TEST_F(SetTest, SameUuidDifferentElements) {
    Item const a = item(u"a");
    // Built straight from an implementation in the other model, to get a second object with the
    // UUID of `a`.
    Item const twin(new Item::Impl(elsewhere, a->getUUID(), u"twin"));
    tags().insert(a);
    tags().insert(twin);
    EXPECT_EQ(sorted(namesOf(tags())), (Names{u"a", u"twin"}));
    // Were elements compared by UUID, the second insert would have been refused and this could
    // take out the wrong one.
    view(TAGS).genericRemove(a);
    EXPECT_EQ(namesOf(tags()), Names{u"twin"});
    EXPECT_TRUE(view(TAGS).genericContains(twin));
    EXPECT_FALSE(view(TAGS).genericContains(a));
}

TEST_F(SetTest, EraseOfPositionsAndRanges) {
    for (char16_t const* name : {u"a", u"b", u"c"}) {
        tags().insert(item(name));
    }
    // Which name goes first is unspecified, so only sizes are checked: 3, then 2, then 0. The
    // returned position must stay usable as the start of the range.
    auto const next = tags().erase(tags().begin());
    EXPECT_EQ(tags().size(), 2u);
    tags().erase(next, tags().end());
    EXPECT_TRUE(tags().empty());
}

TEST_F(SetTest, ProxyResolution) {
    Item const here = item(u"here");
    Item const far = Item::create(elsewhere, u"far");
    tags().insert(makeProxy(model, here));
    tags().insert(makeProxy(model, far));
    // Takes in "here" and leaves "far" pending, so the count goes from 2 to 1 and only
    // resolveAll() brings it to 0.
    tags().resolveLocal();
    EXPECT_EQ(namesOf(tags()), Names{u"here"});
    EXPECT_EQ(pending(), 1u);
    tags().resolveAll();
    EXPECT_EQ(sorted(namesOf(tags())), (Names{u"far", u"here"}));
    EXPECT_EQ(pending(), 0u);

    // A proxy whose element the set holds already stays in the table, whatever resolves it.
    tags().insert(makeProxy(model, here));
    tags().insert(makeProxy(model, far));
    tags().resolveLocal();
    tags().resolveAll();
    tags().replaceProxy(far, 0);
    // False although a matching proxy is waiting: a match that cannot move in, because its element
    // is already held, does not count. Both proxies remain after all four attempts.
    EXPECT_FALSE(tags().basicContainsProxyTo(here));
    EXPECT_EQ(pending(), 2u);
    EXPECT_EQ(tags().size(), 2u);
}

TEST_F(SetTest, ReplaceProxyAndContainsProxyToMoveTheMatchIn) {
    Item const far = Item::create(elsewhere, u"far");
    Item const here = item(u"here");
    tags().insert(makeProxy(model, far));
    tags().insert(makeProxy(model, here));
    std::size_t const before = changeSets();
    // A target that no proxy in the table leads to leaves both entries waiting.
    tags().replaceProxy(Item::create(elsewhere, u"other"), 0);
    EXPECT_EQ(pending(), 2u);
    tags().replaceProxy(far, 0);
    // Despite its name this is no pure query: it moves the match into the set, which is why the
    // table is empty below.
    EXPECT_TRUE(tags().basicContainsProxyTo(here));
    EXPECT_EQ(sorted(namesOf(tags())), (Names{u"far", u"here"}));
    EXPECT_EQ(pending(), 0u);
    // Two elements have entered since the count was taken, yet resolution adds no change set.
    EXPECT_EQ(changeSets(), before);
}

TEST_F(SetTest, CopyCarriesAnIndependentTable) {
    tags().insert(item(u"a"));
    tags().insert(makeProxy(model, Item::create(elsewhere, u"p")));
    auto const copy = makeDetachedCopy(box, TAGS);
    // Added after the copy was made: the original grows to one element and two proxies, while the
    // copy stays at one of each. A shared table would give 3 for both.
    tags().insert(makeProxy(model, Item::create(elsewhere, u"q")));
    EXPECT_EQ(copy->getAllValuesAndProxies().size(), 2u);
    EXPECT_EQ(tags().getAllValuesAndProxies().size(), 3u);

    tags().basicCopyValues(*makeDetachedCopy(Box::create(model), TAGS));
    EXPECT_TRUE(tags().empty());
    // The source never had a table, so the target loses its own instead of keeping an emptied one.
    EXPECT_EQ(tags().proxyTable(), nullptr);
}

TEST_F(SetTest, RollbackRestoresContents) {
    Item const a = item(u"a");
    tags().insert(a);
    // Mixes the three kinds of edit, an element added, one removed and a proxy filed, so both the
    // set and its table have to be restored.
    withRolledBackTransaction(model, [&] {
        tags().insert(item(u"b"));
        view(TAGS).genericRemove(a);
        tags().insert(makeProxy(model, Item::create(elsewhere, u"p")));
    });
    EXPECT_EQ(namesOf(tags()), Names{u"a"});
    EXPECT_EQ(pending(), 0u);
}

} // namespace
} // namespace coltest
