// What every element collection shares: the untyped view and its kind answers, the collection
// type, the unannounced clear and copy, the forwarding defaults, and the hash of proxy identities.

#include "coltest/Testing.hpp"

#include "qm/zero/ProxyIdHash.hpp"

#include <algorithm>

#include <boost/functional/hash.hpp>
#include <boost/version.hpp>

namespace coltest {
namespace {

using qm::zero::GenericCollectionInterface;
using qm::zero::ProxyId;

struct KindCase {
    BoxFeature feature;
    bool sequence;
    bool map;
    bool multimap;
};

class KindTest : public BoxTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, ViewAnswersItsKindAndStaysTheSameObject) {
    KindCase const c = GetParam();
    qm::zero::ReferenceCollection& collection = box.collection(c.feature);
    GenericCollectionInterface* const first = collection.getGenericInterface();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->isSequenceInterface(), c.sequence);
    EXPECT_EQ(first->isMapInterface(), c.map);
    EXPECT_EQ(first->isMultimapInterface(), c.multimap);

    for (char16_t const* name : {u"a", u"b", u"c"}) {
        collection.genericAdd(item(name));
    }
    collection.basicClear();
    EXPECT_EQ(collection.getGenericInterface(), first);
    // The collection type is the element class, whatever feature holds it.
    EXPECT_EQ(collection.getCollectionType(), meta::Type(Item::metaClass()));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindTest,
                         ::testing::Values(KindCase{ITEMS, false, true, false}, KindCase{INDEX, false, true, false},
                                           KindCase{CROWD, false, false, true}, KindCase{LINKS, true, false, false},
                                           KindCase{SOURCES, true, false, false}, KindCase{TAGS, false, false, false}));

// The view is made on its first request, which may come from the collection's own untyped members
// or from a read-only caller; it then stays the same object, and a detached copy makes its own.
TEST_F(BoxTest, ViewMadeOnFirstUseDrivesItsOwnCollection) {
    for (BoxFeature f : {ITEMS, INDEX, CROWD, LINKS, SOURCES, TAGS}) {
        Item const a = item(u"a");
        box.collection(f).genericAdd(a);
        qm::zero::ReferenceCollection const& reader = box.collection(f);
        GenericCollectionInterface const* const view = reader.getGenericInterface();
        ASSERT_NE(view, nullptr) << f;
        EXPECT_TRUE(view->genericContains(a)) << f;
        EXPECT_EQ(view->genericSize(), 1u) << f;

        auto const copy = makeDetachedCopy(box, f);
        GenericCollectionInterface* const copied = copy->getGenericInterface();
        ASSERT_NE(copied, nullptr) << f;
        EXPECT_NE(copied, view) << f;
        EXPECT_EQ(copied->genericSize(), 1u) << f;

        box.collection(f).genericRemove(a);
        EXPECT_EQ(reader.getGenericInterface(), view) << f;
        EXPECT_EQ(view->genericSize(), 0u) << f;
        EXPECT_EQ(copied->genericSize(), 1u) << f;
    }
}

// Only a sequence has positions; elsewhere the index of genericEnsureAt means nothing.
TEST_F(BoxTest, EnsureAtOnCollectionsWithoutPositionsIsAdd) {
    for (BoxFeature f : {ITEMS, CROWD, TAGS}) {
        Item const element = item(u"seven");
        view(f).genericEnsureAt(element, 7);
        EXPECT_TRUE(view(f).genericContains(element)) << f;
        EXPECT_EQ(view(f).genericSize(), 1u) << f;
    }
}

// Forwarding defaults: the untyped add and remove of the collection are its view's.
TEST_F(BoxTest, CollectionGenericAddAndRemoveGoThroughTheView) {
    Item const a = item(u"a");
    box.collection(INDEX).genericAdd(a);
    EXPECT_EQ(a.indexedBy(), box);
    EXPECT_EQ(keyRaisedBy([&] { box.collection(INDEX).genericAdd(Stranger::create(model)); }),
              "CannotAddIncompatibleTypes");
    box.collection(INDEX).genericRemove(a);
    EXPECT_FALSE(a.indexedBy());
    EXPECT_TRUE(box.index().empty());
}

// basicClear empties the container and nothing else: the former elements still name the owner.
TEST_F(BoxTest, BasicClearKeepsOtherEnds) {
    Item const a = item(u"a");
    Item const b = item(u"b");
    box.links().push_back(a);
    box.index().insert(b, qm::zero::THROW_ON_COLLISION);
    box.links().basicClear();
    box.index().basicClear();
    EXPECT_TRUE(box.links().empty());
    EXPECT_TRUE(box.index().empty());
    EXPECT_EQ(a.holder(), box);
    EXPECT_EQ(b.indexedBy(), box);
}

// copyContents copies handles: same elements in the same order, one more reference each, and no
// other end changes.
TEST_F(BoxTest, CopyContentsCopiesHandlesWithoutBookkeeping) {
    Item const a = item(u"a");
    Item const b = item(u"b");
    Item const c = item(u"c");
    for (Item const& element : {a, b, c}) {
        box.links().push_back(element);
    }
    Box const other = Box::create(model);
    int const before = a->getRefCount();
    other.links().copyContents(box.links());
    EXPECT_EQ(namesOf(other.links()), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(a->getRefCount(), before + 1);
    EXPECT_EQ(a.holder(), box);

    // A map copy carries keys and pending proxies alike.
    Model const elsewhere = Model::create(u"elsewhere");
    Item const far = Item::create(elsewhere, u"far");
    box.index().insert(a, qm::zero::THROW_ON_COLLISION);
    box.index().insert(makeProxy(model, far), qm::zero::THROW_ON_COLLISION);
    other.index().copyContents(box.index());
    EXPECT_EQ(namesOf(other.index()), std::vector<std::u16string>{u"a"});
    EXPECT_EQ(other.index().getAllValuesAndProxies().size(), 2u);
    EXPECT_EQ(a.indexedBy(), box);
}

// Copying a collection onto itself keeps what it holds, pending proxies included.
TEST_F(BoxTest, CopyOntoItselfKeepsTheContents) {
    Model const elsewhere = Model::create(u"elsewhere");
    auto heldImpls = [](qm::zero::ReferenceCollection const& c) {
        std::vector<ModelElement::Impl*> impls;
        for (ModelElement const& e : c.getAllValuesAndProxies()) {
            impls.push_back(e.getImpl());
        }
        std::sort(impls.begin(), impls.end());
        return impls;
    };
    for (BoxFeature f : {INDEX, CROWD, LINKS, TAGS}) {
        qm::zero::ReferenceCollection& collection = box.collection(f);
        collection.genericAdd(item(u"a"));
        collection.genericAdd(item(u"b"));
        collection.genericAdd(makeProxy(model, Item::create(elsewhere, u"p")));
        std::vector<ModelElement::Impl*> const before = heldImpls(collection);
        ASSERT_EQ(before.size(), 3u) << f;
        collection.copyContents(collection);
        EXPECT_EQ(heldImpls(collection), before) << f;
    }
}

// Destroying a collection destroys its view and leaves the elements' other ends alone.
TEST_F(BoxTest, DestroyingACopyLeavesElementsAlone) {
    Item const a = item(u"a");
    box.links().push_back(a);
    box.index().insert(a, qm::zero::THROW_ON_COLLISION);
    {
        auto copy = makeDetachedCopy(box, LINKS);
        auto keyed = makeDetachedCopy(box, INDEX);
        EXPECT_NE(copy->getGenericInterface(), nullptr);
        EXPECT_EQ(namesOf(*keyed), std::vector<std::u16string>{u"a"});
    }
    EXPECT_EQ(a.holder(), box);
    EXPECT_EQ(a.indexedBy(), box);
    EXPECT_EQ(namesOf(box.links()), std::vector<std::u16string>{u"a"});
}

// An undo copy holds the live elements without owning their ends: clearing or removing through
// its view (a listener handed the old value could) leaves every live element as it was.
TEST_F(BoxTest, EditingAnUndoCopyLeavesTheLiveElementsEnds) {
    Item const a = item(u"a");
    Item const b = item(u"b");
    Item const c = item(u"c");
    box.links().push_back(a);
    box.members().push_back(b);
    box.index().insert(a, qm::zero::THROW_ON_COLLISION);
    box.items().insert(c, qm::zero::THROW_ON_COLLISION);
    box.tags().insert(a);
    for (BoxFeature f : {LINKS, MEMBERS, INDEX, ITEMS, TAGS}) {
        auto const copy = makeDetachedCopy(box, f);
        GenericCollectionInterface& copied = *copy->getGenericInterface();
        ASSERT_EQ(copied.genericSize(), 1u) << f;
        copied.genericRemove(box.collection(f).getAllValues()[0]);
        EXPECT_EQ(copied.genericSize(), 0u) << f;
        copied.genericClear();
    }
    auto const links = makeDetachedCopy(box, LINKS);
    static_cast<Box::ItemSequence&>(*links).erase(static_cast<Box::ItemSequence&>(*links).begin(),
                                                  static_cast<Box::ItemSequence&>(*links).end());
    EXPECT_EQ(a.holder(), box);
    EXPECT_EQ(b.memberOf(), box);
    EXPECT_EQ(a.indexedBy(), box);
    EXPECT_EQ(c.box(), box);
    for (BoxFeature f : {LINKS, MEMBERS, INDEX, ITEMS, TAGS}) {
        EXPECT_EQ(view(f).genericSize(), 1u) << f;
    }
}

// A model check that refuses an element changes nothing and opens nothing.
TEST_F(BoxTest, RefusedModelCheckChangesNothing) {
    Model const elsewhere = Model::create(u"elsewhere");
    Item const far = Item::create(elsewhere, u"far");
    std::size_t const before = changeSets();
    EXPECT_THROW(box.items().insert(far, qm::zero::THROW_ON_COLLISION), qm::zero::IncompatibleModelError);
    EXPECT_THROW(box.parts().push_back(far), qm::zero::IncompatibleModelError);
    EXPECT_TRUE(box.items().empty());
    EXPECT_TRUE(box.parts().empty());
    EXPECT_FALSE(far.container());
    EXPECT_EQ(changeSets(), before);
}

TEST(ProxyIdHash, TextsEnterTheModelPartDoesNot) {
    std::hash<ProxyId> const hash;
    ProxyId const local(qm::zero::ElementId(u"4b1d", u"coltest.Item"), boost::none);
    ProxyId const remote(qm::zero::ElementId(u"4b1d", u"coltest.Item"), std::u16string(u"m0de1"));
    EXPECT_EQ(hash(local), hash(remote));
    EXPECT_NE(hash(local), hash(ProxyId(qm::zero::ElementId(u"4b1d", u"coltest.SubItem"), boost::none)));
    EXPECT_NE(hash(local), hash(ProxyId(qm::zero::ElementId(u"4b1e", u"coltest.Item"), boost::none)));

    // The second text is combined unit by unit from 0; the first goes through the text hash.
    std::uint64_t const units = qm::zero::internal::hashCodeUnits(u"Item");
    EXPECT_EQ(units, 0xc61d470594aca2b7ULL);
    EXPECT_EQ(qm::zero::internal::hashCodeUnits(u""), 0u);
    EXPECT_EQ(qm::zero::internal::hashCombine(0x1234, 0x5678), 0xf2bb3413e6c1ed2cULL);
    EXPECT_EQ(hash(ProxyId(qm::zero::ElementId(u"x", u"Item"), boost::none)),
              qm::zero::internal::hashCombine(std::hash<std::u16string>{}(u"x"), units));
}

#if BOOST_VERSION == 107400
// The written-out combine is the one Boost 1.74 ships; a later Boost mixes differently.
TEST(ProxyIdHash, MatchesBoostOfThisRelease) {
    std::u16string const text = u"coltest.\U0001F600Item";
    EXPECT_EQ(qm::zero::internal::hashCodeUnits(text), boost::hash_range(text.begin(), text.end()));
    std::size_t seed = 77;
    boost::hash_combine(seed, std::size_t{991});
    EXPECT_EQ(qm::zero::internal::hashCombine(77, 991), seed);
}
#endif

} // namespace
} // namespace coltest
