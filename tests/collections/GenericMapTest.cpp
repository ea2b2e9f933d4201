// The untyped view of the keyed collections: class test, the map's uniqueness, removal, the
// clears, lookup by a key value and the key listing.

#include "coltest/Testing.hpp"

namespace coltest {
namespace {

using qm::zero::GenericMapInterface;
using qm::zero::GenericMultimapInterface;
using qm::zero::THROW_ON_COLLISION;
using qm::zero::Value;
using Names = std::vector<std::u16string>;

// Fixture that reaches the collections of the shared box through their untyped interfaces. INDEX
// refuses a second element under a taken key, while CROWD keeps several, so CROWD needs the
// multimap interface, whose lookup answers a list.
class GenericMapTest : public BoxTest {
protected:
    // The cast is to a reference, so a feature whose view is not a map throws std::bad_cast at
    // once and gives no null to check.
    GenericMapInterface& map(BoxFeature f) { return dynamic_cast<GenericMapInterface&>(view(f)); }
    GenericMultimapInterface& crowd() { return dynamic_cast<GenericMultimapInterface&>(view(CROWD)); }

    // An untyped lookup takes its key as a Value that carries its own type, so the text is wrapped
    // with the registry's String type.
    Value text(std::u16string const& key) const {
        return Value::createPrimitiveValue<std::u16string>(meta::MetaRegistry::getInstance()->getPrimitiveType(u"String"), key);
    }

    // The returned handle still refers to the destroyed element, which makes it a different case
    // from the empty handle Item().
    Item dead(std::u16string const& name) {
        Item const e = item(name);
        e->destroy();
        return e;
    }
};

TEST_F(GenericMapTest, InvalidElementsAreIgnoredAndForeignClassesRefused) {
    for (BoxFeature f : {ITEMS, CROWD, INDEX}) {
        Item const gone = dead(u"gone");
        Stranger const stranger = Stranger::create(model);
        // Compared again after the refusals, so that neither the ignored calls nor the raising
        // ones may leave a change set behind.
        std::size_t const before = changeSets();
        view(f).genericAdd(Item());
        view(f).genericAdd(gone);
        view(f).genericRemove(Item());
        EXPECT_EQ(view(f).genericSize(), 0u);
        EXPECT_FALSE(view(f).genericContains(Item()));
        EXPECT_FALSE(view(f).genericContains(gone));

        // Adding and removing raise the same key, the offered class first and the expected class
        // second.
        for (bool removing : {false, true}) {
            std::optional<Raised> const raised = raisedBy([&] {
                removing ? view(f).genericRemove(stranger) : view(f).genericAdd(stranger);
            });
            ASSERT_TRUE(raised) << f;
            EXPECT_EQ(raised->key, "CannotAddIncompatibleTypes");
            ASSERT_EQ(raised->arguments.size(), 2u);
            EXPECT_EQ(std::get<std::u16string>(raised->arguments[0]), u"coltest.Stranger");
            EXPECT_EQ(std::get<std::u16string>(raised->arguments[1]), u"coltest.Item");
        }
        // Asking for an element of a foreign class answers false and does not raise.
        EXPECT_FALSE(view(f).genericContains(stranger));
        EXPECT_EQ(view(f).genericSize(), 0u);
        EXPECT_EQ(changeSets(), before);

        // A subclass conforms.
        SubItem const sub = SubItem::create(model, u"sub");
        // This add is a real change, so it has to follow the comparison with the earlier count.
        view(f).genericAdd(sub);
        EXPECT_TRUE(view(f).genericContains(sub));
    }
}

TEST_F(GenericMapTest, MapRefusesASecondElementUnderAKeyTheMultimapTakesIt) {
    view(INDEX).genericAdd(item(u"twin"));
    EXPECT_EQ(keyRaisedBy([&] { view(INDEX).genericAdd(item(u"twin")); }), "UniquenessConstraint");
    EXPECT_EQ(view(INDEX).genericSize(), 1u);

    view(CROWD).genericAdd(item(u"twin"));
    view(CROWD).genericAdd(item(u"twin"));
    EXPECT_EQ(view(CROWD).genericSize(), 2u);
}

TEST_F(GenericMapTest, RemovingWhatIsNotHeldOpensNothing) {
    Item const a = item(u"a");
    box.index().insert(a, THROW_ON_COLLISION);
    std::size_t const before = changeSets();
    // This is a new element with the same key as the held one. It must not remove a, so removal
    // goes by the element and not by its key alone; the next call tries a key that is absent.
    view(INDEX).genericRemove(item(u"a"));
    view(INDEX).genericRemove(item(u"b"));
    EXPECT_EQ(changeSets(), before);
    EXPECT_EQ(view(INDEX).genericSize(), 1u);
}

// The keyed views have one clear: both forms undo every element's bookkeeping and drop the
// pending proxies.
TEST_F(GenericMapTest, BothClearsDoTheFullClear) {
    Model const elsewhere = Model::create(u"elsewhere");
    // The second round files a new item under the same key u"a" with THROW_ON_COLLISION, so it
    // gets through only if the first clear really emptied the map.
    for (bool basic : {false, true}) {
        Item const a = item(u"a");
        Item const b = item(u"b");
        box.index().insert(a, THROW_ON_COLLISION);
        box.items().insert(b, THROW_ON_COLLISION);
        // The proxy's target lives in another model, so the proxy stays pending. genericSize()
        // does not count it, which is why the list with proxies is checked as well.
        box.index().insert(makeProxy(model, Item::create(elsewhere, u"p")), THROW_ON_COLLISION);
        basic ? view(INDEX).genericBasicClear() : view(INDEX).genericClear();
        basic ? view(ITEMS).genericBasicClear() : view(ITEMS).genericClear();
        EXPECT_EQ(view(INDEX).genericSize(), 0u);
        EXPECT_TRUE(box.index().getAllValuesAndProxies().empty());
        EXPECT_FALSE(a.indexedBy());
        EXPECT_FALSE(b.container());
    }
    // An empty collection still announces one change.
    expectBracket(&box.crowd(), [&] { view(CROWD).genericClear(); }, 1, 1);
}

TEST_F(GenericMapTest, GetLooksUpByAStringValue) {
    Item const a = item(u"a");
    box.index().insert(a, THROW_ON_COLLISION);
    EXPECT_EQ(map(INDEX).genericGet(text(u"a")), a);
    // A miss gives a handle without an impl. The size check that follows shows that the lookup
    // files nothing under the absent key.
    EXPECT_FALSE(map(INDEX).genericGet(text(u"absent")).getImpl());
    EXPECT_EQ(view(INDEX).genericSize(), 1u);

    Value const flag = Value::createPrimitiveValue<bool>(meta::MetaRegistry::getInstance()->getPrimitiveType(u"Boolean"), true);
    EXPECT_EQ(keyRaisedBy([&] { map(INDEX).genericGet(flag); }), "CannotCastIncompatibleTypes");

    Item const x1 = item(u"x");
    Item const x2 = item(u"x");
    box.crowd().insert(x1);
    box.crowd().insert(x2);
    // Elements under one key come back in the order they were inserted.
    EXPECT_EQ(crowd().genericGet(text(u"x")), (std::vector<ModelElement>{x1, x2}));
    EXPECT_TRUE(crowd().genericGet(text(u"y")).empty());
}

TEST_F(GenericMapTest, KeysAndSizeLeavePendingProxiesOut) {
    Model const elsewhere = Model::create(u"elsewhere");
    // Keys sort by code unit, not by insertion or alphabet: b, a, A are listed as A (0x41), a
    // (0x61), b (0x62). The proxy's u"0" (0x30) would come first if it were listed.
    for (char16_t const* name : {u"b", u"a", u"A"}) {
        box.index().insert(item(name), THROW_ON_COLLISION);
    }
    Item const proxy = makeProxy(model, Item::create(elsewhere, u"0"));
    box.index().insert(proxy, THROW_ON_COLLISION);
    EXPECT_EQ(keyTexts(map(INDEX).genericKeys()), (Names{u"A", u"a", u"b"}));
    EXPECT_EQ(view(INDEX).genericSize(), 3u);
    EXPECT_FALSE(view(INDEX).genericContains(proxy));

    for (char16_t const* name : {u"y", u"x", u"x"}) {
        box.crowd().insert(item(name));
    }
    // Three entries give two keys, since the doubled x is listed once.
    EXPECT_EQ(keyTexts(crowd().genericKeys()), (Names{u"x", u"y"}));

    meta::Type const string = meta::Type(meta::MetaRegistry::getInstance()->getPrimitiveType(u"String"));
    EXPECT_EQ(map(INDEX).getQualifierType(), string);
    EXPECT_EQ(crowd().getQualifierType(), string);
    // A detached copy answers the same, and so does a map without a property.
    auto const copy = makeDetachedCopy(box, ITEMS);
    EXPECT_EQ(dynamic_cast<GenericMapInterface&>(*copy->getGenericInterface()).getQualifierType(), string);
    // Only the key function is passed and the other pointers are null, so the key type has to be
    // known without them.
    Box::ItemMap const bare(ModelElement::CollectionPrivateTag{}, &itemName, nullptr, nullptr, nullptr);
    EXPECT_EQ(dynamic_cast<GenericMapInterface&>(*bare.getGenericInterface()).getQualifierType(), string);
}

// The empty text is a key like any other.
TEST_F(GenericMapTest, EmptyKeyIsFound) {
    Item const unnamed = item(u"");
    box.index().insert(unnamed, THROW_ON_COLLISION);
    EXPECT_EQ(map(INDEX).genericGet(text(u"")), unnamed);
    // The expected list holds one empty string, which is not the same as an empty list.
    EXPECT_EQ(keyTexts(map(INDEX).genericKeys()), Names{u""});
}

} // namespace
} // namespace coltest
