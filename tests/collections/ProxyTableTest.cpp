// The proxy table of the keyed collections: proxies wait beside the container until they resolve
// into an element the container takes.

#include "coltest/Testing.hpp"

namespace coltest {
namespace {

using qm::zero::THROW_ON_COLLISION;
using Names = std::vector<std::u16string>;

class ProxyTableTest : public BoxTest {
protected:
    Model elsewhere = Model::create(u"elsewhere");

    // A live element of the other model and a proxy of it held in this model.
    Item remote(std::u16string const& name) { return Item::create(elsewhere, name); }
    Item remoteProxy(std::u16string const& name) { return makeProxy(model, remote(name)); }
    Item localProxy(Item const& target) { return makeProxy(model, target); }

    std::size_t pending(Box::ItemMap const& map) const {
        return map.proxyTable() == nullptr ? 0 : map.proxyTable()->size();
    }
};

// Sets the cross-model restriction of a property for one test.
struct CrossModelRestriction {
    explicit CrossModelRestriction(BoxFeature f) : property(Metamodel::get().of(f)) {
        property->setIsCrossModelRestricted(true);
    }
    ~CrossModelRestriction() { property->setIsCrossModelRestricted(false); }
    meta::Property property;
};

TEST_F(ProxyTableTest, WithoutProxiesEverythingIsANoOp) {
    box.index().insert(item(u"a"), THROW_ON_COLLISION);
    std::size_t const before = changeSets();
    Item const other = item(u"b");
    box.index().resolveLocal();
    box.index().resolveAll();
    box.index().replaceProxy(other, 0);
    box.index().removeProxy(remoteProxy(u"p"));
    EXPECT_FALSE(box.index().basicContainsProxyTo(other));
    EXPECT_EQ(box.index().getAllValuesAndProxies(), box.index().getAllValues());
    EXPECT_EQ(box.index().proxyTable(), nullptr);
    EXPECT_EQ(changeSets(), before);
}

TEST_F(ProxyTableTest, ProxiesWaitBesideTheContainer) {
    Item const target = remote(u"p");
    Item const proxy = makeProxy(model, target);
    std::size_t const before = changeSets();
    box.index().insert(proxy, THROW_ON_COLLISION);
    EXPECT_TRUE(box.index().empty());
    EXPECT_EQ(pending(box.index()), 1u);
    EXPECT_EQ(changeSets(), before + 1);

    // A second proxy with an equal identity keeps the first, but the change is still announced.
    Item const twin = makeProxy(model, target);
    expectBracket(&box.index(), [&] { box.index().insert(twin, THROW_ON_COLLISION); }, 1, 1);
    EXPECT_EQ(pending(box.index()), 1u);
    EXPECT_EQ(box.index().proxyTable()->begin()->second, proxy);
    EXPECT_EQ(changeSets(), before + 2);

    box.index().insert(item(u"a"), THROW_ON_COLLISION);
    std::vector<ModelElement> const all = box.index().getAllValuesAndProxies();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(nameOf(all[0]), u"a");
    EXPECT_EQ(all[1], proxy);

    // The untyped removal takes the proxy out of the table; an unknown one still announces.
    view(INDEX).genericRemove(proxy);
    EXPECT_EQ(pending(box.index()), 0u);
    Item const unknown = remoteProxy(u"q");
    expectBracket(&box.index(), [&] { box.index().removeProxy(unknown); }, 1, 1);
}

TEST_F(ProxyTableTest, CrossModelProxyRefusedWhereTheFeatureForbidsIt) {
    CrossModelRestriction const restricted(INDEX);
    Item const proxy = remoteProxy(u"p");
    std::size_t const before = changeSets();
    EXPECT_EQ(keyRaisedBy([&] { box.index().insert(proxy, THROW_ON_COLLISION); }),
              "CannotCreateCrossModelAssociation");
    EXPECT_EQ(keyRaisedBy([&] { box.index().basicAddWithProxy(proxy); }), "CannotCreateCrossModelAssociation");
    EXPECT_EQ(box.index().proxyTable(), nullptr);
    EXPECT_EQ(changeSets(), before);

    // A proxy into the owner's own model is kept, and so is any proxy where no property restricts.
    box.index().insert(localProxy(item(u"here")), THROW_ON_COLLISION);
    EXPECT_EQ(pending(box.index()), 1u);
    Box::ItemMap bare(ModelElement::CollectionPrivateTag{}, &itemName, box.getImpl(), nullptr, nullptr);
    bare.insert(proxy, THROW_ON_COLLISION);
    EXPECT_EQ(pending(bare), 1u);
}

// Local resolution takes what the container accepts, with no back-reference test: the element
// goes in although its opposite end names no one.
TEST_F(ProxyTableTest, ResolveLocalTakesLocalProxiesOnly) {
    Item const here = item(u"here");
    box.index().insert(localProxy(here), THROW_ON_COLLISION);
    box.index().insert(remoteProxy(u"far"), THROW_ON_COLLISION);
    std::size_t const before = changeSets();
    box.index().resolveLocal();
    EXPECT_EQ(namesOf(box.index()), Names{u"here"});
    EXPECT_FALSE(here.indexedBy());
    EXPECT_EQ(pending(box.index()), 1u);
    EXPECT_EQ(changeSets(), before);
}

// Full resolution tries every proxy but takes, with an opposite, only an element whose opposite
// end already names the owner.
TEST_F(ProxyTableTest, ResolveAllRequiresTheBackReference) {
    Item const stranger = remote(u"stranger");
    Item const faithful = remote(u"faithful");
    box.index().insert(makeProxy(model, stranger), THROW_ON_COLLISION);
    box.index().insert(makeProxy(model, faithful), THROW_ON_COLLISION);
    // The far element names the box already without being filed here.
    faithful->inverseAdd(box, Metamodel::get().of(INDEXED_BY));
    box.index().resolveAll();
    EXPECT_EQ(namesOf(box.index()), Names{u"faithful"});
    EXPECT_EQ(pending(box.index()), 1u);

    // Without opposite everything that resolves goes in, and the multimap takes equal keys.
    box.crowd().insert(item(u"x"));
    box.crowd().insert(localProxy(item(u"x")));
    box.crowd().resolveAll();
    EXPECT_EQ(namesOf(box.crowd()), (Names{u"x", u"x"}));
}

TEST_F(ProxyTableTest, ProxyWhoseKeyIsTakenStaysPending) {
    Item const here = item(u"k");
    box.index().insert(item(u"k"), THROW_ON_COLLISION);
    box.index().insert(localProxy(here), THROW_ON_COLLISION);
    box.index().resolveLocal();
    EXPECT_EQ(pending(box.index()), 1u);
    EXPECT_FALSE(box.index().basicContainsProxyTo(here));
    EXPECT_EQ(pending(box.index()), 1u);
}

// Resolution goes by identity; an element of a foreign class is not taken into a collection of
// items, whose entries and key getter treat every element as an item.
TEST_F(ProxyTableTest, ForeignClassResultStaysPending) {
    Stranger const stranger = Stranger::create(model);
    Item const proxy = foreignProxy(model, stranger);
    box.index().insert(proxy, THROW_ON_COLLISION);
    box.tags().insert(foreignProxy(model, stranger));
    box.index().resolveLocal();
    box.index().resolveAll();
    box.tags().resolveAll();
    EXPECT_FALSE(box.index().basicContainsProxyTo(stranger));
    EXPECT_FALSE(box.tags().basicContainsProxyTo(stranger));
    EXPECT_TRUE(box.index().empty());
    EXPECT_TRUE(box.tags().empty());
    EXPECT_EQ(pending(box.index()), 1u);
}

TEST_F(ProxyTableTest, ResolveAllOfADetachedCopyDoesNothing) {
    Item const here = item(u"here");
    box.index().insert(localProxy(here), THROW_ON_COLLISION);
    auto const copy = makeDetachedCopy(box, INDEX);
    copy->resolveAll();
    EXPECT_TRUE(copy->empty());
    EXPECT_EQ(copy->getAllValuesAndProxies().size(), 1u);
}

// Many proxies resolving in one pass: erasing entries never skips or repeats another.
TEST_F(ProxyTableTest, OnePassResolvesEveryEntry) {
    std::vector<Item> targets;
    for (int i = 0; i < 40; ++i) {
        targets.push_back(item(std::u16string{u't', static_cast<char16_t>(u'A' + i)}));
        box.index().insert(localProxy(targets.back()), THROW_ON_COLLISION);
    }
    box.index().resolveLocal();
    EXPECT_EQ(box.index().size(), targets.size());
    EXPECT_EQ(pending(box.index()), 0u);
    // The table stays allocated once made.
    EXPECT_NE(box.index().proxyTable(), nullptr);
}

TEST_F(ProxyTableTest, ReplaceProxyPutsTheElementInAndRecordsTheOwner) {
    Item const far = remote(u"far");
    box.index().insert(makeProxy(model, far), THROW_ON_COLLISION);
    std::size_t const before = changeSets();
    // An element no entry stands for changes nothing.
    box.index().replaceProxy(remote(u"other"), 0);
    EXPECT_EQ(pending(box.index()), 1u);

    box.index().replaceProxy(far, 0);
    EXPECT_EQ(namesOf(box.index()), Names{u"far"});
    EXPECT_EQ(pending(box.index()), 0u);
    EXPECT_EQ(far.indexedBy(), box);
    EXPECT_EQ(changeSets(), before);
}

// A proxy that replaceProxy finds: in this model, under the identity the element gives for it.
Item replaceableProxy(Model const& model, ModelElement const& target) {
    ModelElement const proxy = model->createProxy(Item::metaClass(), target->getPersistentProxyId(true));
    return Item(static_cast<Item::Impl*>(proxy.getImpl()));
}

Box containerOf(Item const& e) { return Box(static_cast<Box::Impl*>(e.container().getImpl())); }
Box indexerOf(Item const& e) { return e.indexedBy(); }

struct ReplaceCase {
    BoxFeature feature;
    char const* name;
    Box (*end)(Item const&);
};

class ReplaceProxyTest : public ProxyTableTest, public ::testing::WithParamInterface<ReplaceCase> {};

// The replacing element gets the owner the way the feature keeps its other end: through the
// opposite when there is one, else as its container.
TEST_P(ReplaceProxyTest, RecordsTheOwnerAsTheFeatureKeepsIt) {
    Item const target = item(u"t");
    view(GetParam().feature).genericAdd(replaceableProxy(model, target));
    box.collection(GetParam().feature).replaceProxy(target, 0);
    EXPECT_EQ(namesOf(box.collection(GetParam().feature)), Names{u"t"});
    EXPECT_EQ(box.collection(GetParam().feature).getAllValuesAndProxies().size(), 1u);
    EXPECT_EQ(GetParam().end(target), box);
}

INSTANTIATE_TEST_SUITE_P(EveryKeyedFeature, ReplaceProxyTest,
                         ::testing::Values(ReplaceCase{ITEMS, "items", &containerOf}, ReplaceCase{INDEX, "index", &indexerOf},
                                           ReplaceCase{CROWD, "crowd", &containerOf}),
                         [](auto const& info) { return std::string(info.param.name); });

// What the map cannot take leaves the entry pending and tells nobody: an element whose key is
// taken, one of a foreign class that the framework matched by identity, the proxy itself.
TEST_F(ProxyTableTest, ReplaceProxyLeavesTheEntryForWhatTheMapCannotTake) {
    struct Refusal {
        char const* what;
        Item pendingProxy;
        ModelElement offered;
    };
    Item const twin = item(u"k");
    Stranger const stranger = Stranger::create(model);
    Item const selfProxy = replaceableProxy(model, item(u"t"));
    Refusal const refusals[] = {
        {"taken key", replaceableProxy(model, twin), twin},
        {"foreign class", replaceableProxy(model, stranger), stranger},
        {"proxy itself", selfProxy, selfProxy},
    };
    for (Refusal const& r : refusals) {
        Box const owner = Box::create(model);
        owner.index().insert(item(u"k"), THROW_ON_COLLISION);
        owner.index().insert(r.pendingProxy, THROW_ON_COLLISION);
        owner.index().replaceProxy(r.offered, 0);
        EXPECT_EQ(namesOf(owner.index()), Names{u"k"}) << r.what;
        EXPECT_EQ(pending(owner.index()), 1u) << r.what;
    }
    EXPECT_FALSE(twin.indexedBy());
    EXPECT_FALSE(selfProxy.indexedBy());
}

// An undo copy has no owner to record the other end on: the element goes into the copy only.
TEST_F(ProxyTableTest, ReplaceProxyInADetachedCopyRecordsNoOwner) {
    Item const far = remote(u"far");
    box.index().insert(makeProxy(model, far), THROW_ON_COLLISION);
    auto const copy = makeDetachedCopy(box, INDEX);
    copy->replaceProxy(far, 0);
    EXPECT_EQ(namesOf(*copy), Names{u"far"});
    EXPECT_FALSE(far.indexedBy());
    EXPECT_EQ(pending(box.index()), 1u);
}

TEST_F(ProxyTableTest, ContainsProxyToMovesTheMatchIn) {
    Item const here = item(u"here");
    box.index().insert(localProxy(here), THROW_ON_COLLISION);
    EXPECT_FALSE(box.index().basicContainsProxyTo(item(u"other")));
    EXPECT_TRUE(box.index().basicContainsProxyTo(here));
    EXPECT_EQ(namesOf(box.index()), Names{u"here"});
    EXPECT_FALSE(box.index().basicContainsProxyTo(here));
}

TEST_F(ProxyTableTest, CopyCarriesAnIndependentTableOrDropsIt) {
    box.index().insert(remoteProxy(u"p"), THROW_ON_COLLISION);
    Box const target = Box::create(model);
    target.index().insert(remoteProxy(u"q"), THROW_ON_COLLISION);
    target.index().basicCopyValues(box.index());
    EXPECT_EQ(target.index().getAllValuesAndProxies(), box.index().getAllValuesAndProxies());
    box.index().insert(remoteProxy(u"r"), THROW_ON_COLLISION);
    EXPECT_EQ(pending(target.index()), 1u);
    EXPECT_EQ(pending(box.index()), 2u);

    Box const empty = Box::create(model);
    target.index().basicCopyValues(empty.index());
    EXPECT_EQ(target.index().proxyTable(), nullptr);
}

// basicClear empties the container only; pending proxies are still listed.
TEST_F(ProxyTableTest, BasicClearLeavesTheTable) {
    box.index().insert(item(u"a"), THROW_ON_COLLISION);
    box.index().insert(remoteProxy(u"p"), THROW_ON_COLLISION);
    box.index().basicClear();
    EXPECT_TRUE(box.index().empty());
    EXPECT_EQ(box.index().getAllValuesAndProxies().size(), 1u);
}

TEST_F(ProxyTableTest, RollbackRestoresTheTable) {
    box.index().insert(remoteProxy(u"p"), THROW_ON_COLLISION);
    withRolledBackTransaction(model, [&] {
        box.index().insert(remoteProxy(u"q"), THROW_ON_COLLISION);
        view(INDEX).genericClear();
    });
    EXPECT_EQ(pending(box.index()), 1u);
}

} // namespace
} // namespace coltest
