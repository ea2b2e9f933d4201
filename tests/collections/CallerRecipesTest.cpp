// The call sequences that owners of collections run on them through public members only: a
// builder reserving room before its appends, an owner emptying a set of proxies before it goes,
// and the host binding filing a created child into a keyed map step by step.

#include "coltest/Testing.hpp"

#include <stdexcept>

namespace coltest {
namespace {

using Names = std::vector<std::u16string>;

class CallerRecipesTest : public BoxTest {
protected:
    Model elsewhere = Model::create(u"elsewhere");
};

TEST_F(CallerRecipesTest, ReservingRoomInASequenceChangesAndAnnouncesNothing) {
    Box::ItemSequence& links = box.links();
    Item const a = item(u"a");
    links.push_back(a);
    std::size_t const before = changeSets();

    links.reserve(32);
    EXPECT_EQ(changeSets(), before);
    EXPECT_GE(links.elements().capacity(), 32u);
    EXPECT_EQ(namesOf(links), (Names{u"a"}));

    EXPECT_THROW(links.reserve(links.elements().max_size() + 1), std::length_error);
    EXPECT_EQ(namesOf(links), (Names{u"a"}));
    EXPECT_EQ(changeSets(), before);

    // The appends that follow keep their other ends as always.
    Item const b = item(u"b");
    links.push_back(b);
    EXPECT_EQ(namesOf(links), (Names{u"a", u"b"}));
    EXPECT_EQ(b.holder(), box);
}

// An owner about to be destroyed erases every element of a set without opposite and drops the
// proxies still pending, which were never filed and have no other end to release.
TEST_F(CallerRecipesTest, EmptyingASetAndItsPendingProxies) {
    Box::ItemSet& tags = box.tags();
    tags.insert(item(u"a"));
    tags.insert(makeProxy(model, Item::create(elsewhere, u"p")));
    ASSERT_EQ(tags.getAllValuesAndProxies().size(), 2u);

    tags.erase(tags.begin(), tags.end());
    std::size_t const before = changeSets();
    tags.dropProxies();
    EXPECT_EQ(changeSets(), before);
    EXPECT_TRUE(tags.getAllValuesAndProxies().empty());
    ASSERT_NE(tags.proxyTable(), nullptr);
    EXPECT_TRUE(tags.proxyTable()->empty());

    // A set that never met a proxy has no table to empty.
    Box const other = Box::create(model);
    other.tags().dropProxies();
    EXPECT_EQ(other.tags().proxyTable(), nullptr);
}

// The host binding's keyed insertion of a created child, written out with the map's public
// members; it must leave the map as insert(child, THROW_ON_COLLISION) does.
void fileStepByStep(Box::ItemMap& map, Item const& child) {
    if (!child) {
        return;
    }
    map.checkCompatibleModel(child.getImpl());
    if (child.getImpl()->isProxy()) {
        map.addProxy(child);
        return;
    }
    std::u16string const key = map.getKeyGetter()(child.getImpl());
    Item const held = map[key];
    if (held.getImpl() == child.getImpl()) {
        return;
    }
    if (held.getImpl() != nullptr) {
        qm::zero::reportException(qm0::messages::UniquenessConstraint());
    }
    qm::zero::AbstractOwnedCollection::Operation operation(map);
    map.modifying();
    map.basicAdd(child);
    if (meta::Property::Impl* const opposite = map.getOpposite()) {
        map.getOwner()->_inverseAddThis(child.getImpl(), meta::Property(opposite), false);
    } else if (map.isComposite()) {
        map.getOwner()->_setContainedByThis(child.getImpl(), map.getCollectionProperty());
    }
    operation.commit();
}

struct KeyedFeature {
    BoxFeature feature;
    char const* what;
    Box (*end)(Item const&);
};

Box containerOf(Item const& e) { return Box(static_cast<Box::Impl*>(e.container().getImpl())); }
Box indexerOf(Item const& e) { return e.indexedBy(); }

KeyedFeature const keyedFeatures[] = {
    {ITEMS, "containment with opposite", &containerOf},
    {INDEX, "plain opposite", &indexerOf},
};

TEST_F(CallerRecipesTest, FilingAChildStepByStepMatchesInsert) {
    for (KeyedFeature const& c : keyedFeatures) {
        SCOPED_TRACE(c.what);
        Box const owner = Box::create(model);
        auto& map = static_cast<Box::ItemMap&>(owner.collection(c.feature));
        Item const a = item(u"a");
        Item const b = item(u"b");

        std::size_t const before = changeSets();
        fileStepByStep(map, b);
        fileStepByStep(map, a);
        EXPECT_EQ(namesOf(map), (Names{u"a", u"b"}));
        EXPECT_EQ(c.end(a), owner);
        EXPECT_EQ(changeSets(), before + 2);

        // The same child again changes nothing; another child under a taken key is refused with
        // nothing changed.
        fileStepByStep(map, a);
        Item const other = item(u"a");
        EXPECT_EQ(keyRaisedBy([&] { fileStepByStep(map, other); }), "UniquenessConstraint");
        EXPECT_EQ(namesOf(map), (Names{u"a", u"b"}));
        EXPECT_FALSE(c.end(other));
        EXPECT_EQ(changeSets(), before + 2);

        // A proxy waits in the proxy table.
        fileStepByStep(map, makeProxy(model, Item::create(elsewhere, u"p")));
        EXPECT_EQ(namesOf(map), (Names{u"a", u"b"}));
        ASSERT_NE(map.proxyTable(), nullptr);
        EXPECT_EQ(map.proxyTable()->size(), 1u);
    }
}

} // namespace
} // namespace coltest
