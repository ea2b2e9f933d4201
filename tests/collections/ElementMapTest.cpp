// Keyed element maps and the multimap: filing under the key, refusing a taken key, lookup,
// removal, renaming through the owner, moves between owners, key order, and the basic members the
// far end uses.

#include "coltest/Testing.hpp"

#include <qm/zero/testing/Journal.hpp>

#include <algorithm>
#include <functional>

namespace coltest {
namespace {

using qm::zero::CollisionResolution;
using qm::zero::KEEP_EXISTING;
using qm::zero::REPLACE_EXISTING;
using qm::zero::THROW_ON_COLLISION;
using Names = std::vector<std::u16string>;

// Which other end a keyed feature keeps.
struct KeyedCase {
    BoxFeature feature;
    char const* what;
    // The owner as the element sees it through that feature.
    Box (*end)(Item const&);
};

Box containerOf(Item const& e) { return Box(static_cast<Box::Impl*>(e.container().getImpl())); }
Box indexerOf(Item const& e) { return e.indexedBy(); }

KeyedCase const keyedCases[] = {
    {ITEMS, "containment with opposite", &containerOf},
    {INDEX, "plain opposite", &indexerOf},
    {CROWD, "containment without opposite", &containerOf},
};

class KeyedTest : public BoxTest, public ::testing::WithParamInterface<KeyedCase> {
protected:
    void add(Item const& e) {
        if (GetParam().feature == CROWD) {
            box.crowd().insert(e);
        } else {
            static_cast<Box::ItemMap&>(box.collection(GetParam().feature)).insert(e, THROW_ON_COLLISION);
        }
    }
    qm::zero::ReferenceCollection& collection() { return box.collection(GetParam().feature); }
};

TEST_P(KeyedTest, InsertFilesUnderTheKeyAndKeepsTheOtherEnd) {
    Item const b = item(u"b");
    Item const a = item(u"a");
    std::size_t const before = changeSets();
    add(b);
    add(a);
    EXPECT_EQ(namesOf(collection()), (Names{u"a", u"b"}));
    EXPECT_EQ(GetParam().end(a), box);
    EXPECT_EQ(changeSets(), before + 2);

    // Inserting what is already filed under its key opens nothing.
    add(a);
    EXPECT_EQ(namesOf(collection()), (Names{u"a", u"b"}));
    EXPECT_EQ(changeSets(), before + 2);
}

TEST_P(KeyedTest, GenericRemoveClearsTheOtherEnd) {
    Item const a = item(u"a");
    add(a);
    view(GetParam().feature).genericRemove(a);
    EXPECT_TRUE(collection().empty());
    EXPECT_FALSE(GetParam().end(a));
    EXPECT_FALSE(a.container());
}

TEST_P(KeyedTest, RenameThroughTheOwnerRefilesUnderTheNewKey) {
    Item const a = item(u"a");
    Item const m = item(u"m");
    add(a);
    add(m);
    a.setName(u"z");
    EXPECT_EQ(namesOf(collection()), (Names{u"m", u"z"}));
    EXPECT_TRUE(view(GetParam().feature).genericContains(a));
    EXPECT_EQ(GetParam().end(a), box);

    // Undo gives back the old key as well as the old name.
    model->undo();
    EXPECT_EQ(namesOf(collection()), (Names{u"a", u"m"}));
    EXPECT_TRUE(view(GetParam().feature).genericContains(a));
}

TEST_P(KeyedTest, RolledBackInsertLeavesNothing) {
    Item const a = item(u"a");
    withRolledBackTransaction(model, [&] {
        add(a);
        add(item(u"b"));
        EXPECT_EQ(collection().getAllValues().size(), 2u);
    });
    EXPECT_TRUE(collection().empty());
    EXPECT_FALSE(GetParam().end(a));
    EXPECT_FALSE(a.container());
}

TEST_P(KeyedTest, UndoAndRedoRestoreEntriesAndKeys) {
    Item const a = item(u"a");
    Item const b = item(u"b");
    add(a);
    add(b);
    view(GetParam().feature).genericRemove(a);
    EXPECT_EQ(namesOf(collection()), Names{u"b"});
    model->undo();
    EXPECT_EQ(namesOf(collection()), (Names{u"a", u"b"}));
    EXPECT_TRUE(view(GetParam().feature).genericContains(a));
    EXPECT_EQ(GetParam().end(a), box);
    model->redo();
    EXPECT_EQ(namesOf(collection()), Names{u"b"});
    EXPECT_FALSE(GetParam().end(a));
}

INSTANTIATE_TEST_SUITE_P(EveryKeyedFeature, KeyedTest, ::testing::ValuesIn(keyedCases),
                         [](auto const& info) { return std::string(info.param.feature == ITEMS ? "items"
                                                                   : info.param.feature == INDEX ? "index"
                                                                                                 : "crowd"); });

// A failure inside an open change: without a transaction of the caller the change's own one
// rolls back at once; inside one, the caller's transaction is doomed and rolls everything back.
TEST_F(BoxTest, FailureInsideTheChangeLeavesTheCollectionAsBefore) {
    for (Box::ItemMap* map : {&box.items(), &box.index()}) {
        Item const a = item(u"a");
        Item const b = item(u"b");
        map->insert(a, THROW_ON_COLLISION);
        Item::failNextInverseAdd();
        EXPECT_THROW(map->insert(b, THROW_ON_COLLISION), std::runtime_error);
        EXPECT_EQ(namesOf(*map), Names{u"a"});
        EXPECT_FALSE(b.container());
        EXPECT_FALSE(b.indexedBy());

        qm::zero::Transaction transaction = model->beginTransaction();
        map->insert(item(u"c"), THROW_ON_COLLISION);
        view(INDEX).genericClear();
        Item::failNextInverseAdd();
        EXPECT_THROW(map->insert(b, THROW_ON_COLLISION), std::runtime_error);
        EXPECT_THROW(transaction.commit(), qm::zero::TransactionAborted);
        EXPECT_EQ(namesOf(*map), Names{u"a"});
        EXPECT_TRUE(a.box() == box || a.indexedBy() == box);

        view(ITEMS).genericClear();
        view(INDEX).genericClear();
    }
}

// --- maps ---

TEST_F(BoxTest, TakenKeyIsRefusedBeforeAnythingChanges) {
    Item const first = item(u"k");
    Item const second = item(u"k");
    box.items().insert(first, THROW_ON_COLLISION);
    box.index().insert(first, THROW_ON_COLLISION);
    std::size_t const before = changeSets();
    EXPECT_EQ(keyRaisedBy([&] { box.items().insert(second, THROW_ON_COLLISION); }), "UniquenessConstraint");
    EXPECT_EQ(keyRaisedBy([&] { box.index().insert(second, THROW_ON_COLLISION); }), "UniquenessConstraint");
    EXPECT_EQ(box.items()[u"k"], first);
    EXPECT_EQ(box.items().size(), 1u);
    EXPECT_FALSE(second.container());
    EXPECT_FALSE(second.indexedBy());
    EXPECT_EQ(changeSets(), before);
}

struct CollisionCase {
    CollisionResolution resolution;
    bool replaced;
};

class CollisionTest : public BoxTest, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(CollisionTest, KeepOrReplaceThePresentElement) {
    Item const present = item(u"k");
    Item const arriving = item(u"k");
    for (Box::ItemMap* map : {&box.items(), &box.index()}) {
        map->insert(present, THROW_ON_COLLISION);
        map->insert(arriving, GetParam().resolution);
        ASSERT_EQ(map->size(), 1u);
        EXPECT_EQ((*map)[u"k"], GetParam().replaced ? arriving : present);
    }
    Item const& kept = GetParam().replaced ? arriving : present;
    Item const& other = GetParam().replaced ? present : arriving;
    EXPECT_EQ(kept.box(), box);
    EXPECT_EQ(kept.indexedBy(), box);
    EXPECT_FALSE(other.container());
    EXPECT_FALSE(other.indexedBy());
}

INSTANTIATE_TEST_SUITE_P(Resolutions, CollisionTest,
                         ::testing::Values(CollisionCase{KEEP_EXISTING, false}, CollisionCase{REPLACE_EXISTING, true}));

TEST_F(BoxTest, LookupNeverInsertsAndIgnoresPendingProxies) {
    Model const elsewhere = Model::create(u"elsewhere");
    box.index().insert(item(u"a"), THROW_ON_COLLISION);
    box.index().insert(makeProxy(model, Item::create(elsewhere, u"p")), THROW_ON_COLLISION);
    EXPECT_FALSE(box.index()[u"absent"].getImpl());
    EXPECT_FALSE(box.index()[u"p"].getImpl());
    EXPECT_EQ(box.index().size(), 1u);
    EXPECT_EQ(nameOf(box.index()[u"a"]), u"a");
}

// Keys order by UTF-16 code unit as unsigned numbers: capitals before small letters, a prefix
// first, a surrogate pair before a character from U+E000 up.
TEST_F(BoxTest, KeysOrderByCodeUnit) {
    Names const arrival{u"b", u"\uE000", u"ab", u"a", u"\U00010000", u"Z", u"A", u"\uFF5E", u"\U0001F600"};
    for (std::u16string const& name : arrival) {
        box.index().insert(item(name), THROW_ON_COLLISION);
    }
    // U+1F600 before U+FF5E: in UTF-8 and by code point the order is the other way round.
    Names const expected{u"A", u"Z", u"a", u"ab", u"b", u"\U00010000", u"\U0001F600", u"\uE000", u"\uFF5E"};
    EXPECT_EQ(namesOf(box.index()), expected);
    EXPECT_EQ(keyTexts(box.index().getAllKeys()), expected);
}

// The same order for long keys that share a prefix and differ at every place in a run of four
// units, in the top bit of a unit, or only in length.
TEST_F(BoxTest, LongKeysSharingAPrefixOrderByTheFirstUnitThatDiffers) {
    Names const arrival{u"node-12345678",   u"node-1234567",      u"node-12345679",
                        u"node-1234\uFFFF678", u"node-12345",        u"node-1234\u8000",
                        u"node-2",          u"node-12355678",     u"nodf",
                        u"node",            u"node-\U0001F60012", u"node-12346",
                        u"node-1334",       std::u16string(u"node-1234567\u0000", 13)};
    for (std::u16string const& name : arrival) {
        box.index().insert(item(name), THROW_ON_COLLISION);
    }
    Names expected = arrival;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesOf(box.index()), expected);
    for (std::u16string const& name : arrival) {
        EXPECT_EQ(nameOf(box.index()[name]), name);
    }
}

TEST_F(BoxTest, EraseUndoesTheBookkeepingOfWhatLeaves) {
    Names const names{u"a", u"b", u"c", u"d"};
    std::vector<Item> elements;
    for (std::u16string const& name : names) {
        elements.push_back(item(name));
        box.index().insert(elements.back(), THROW_ON_COLLISION);
    }
    auto const next = box.index().erase(box.index().begin());
    EXPECT_EQ(nameOf(next->second), u"b");
    EXPECT_FALSE(elements[0].indexedBy());

    box.index().erase(std::next(box.index().begin()), box.index().end());
    EXPECT_EQ(namesOf(box.index()), Names{u"b"});
    EXPECT_FALSE(elements[2].indexedBy());
    EXPECT_FALSE(elements[3].indexedBy());
    EXPECT_EQ(elements[1].indexedBy(), box);

    box.index().erase(box.index().begin(), box.index().end());
    EXPECT_TRUE(box.index().empty());
    EXPECT_FALSE(elements[1].indexedBy());
}

TEST_F(BoxTest, RenameToATakenKeyIsRefused) {
    Item const a = item(u"a");
    Item const b = item(u"b");
    box.items().insert(a, THROW_ON_COLLISION);
    box.items().insert(b, THROW_ON_COLLISION);
    std::size_t const before = changeSets();
    EXPECT_EQ(keyRaisedBy([&] { a.setName(u"b"); }), "UniquenessConstraint");
    EXPECT_EQ(a.name(), u"a");
    EXPECT_EQ(box.items()[u"a"], a);
    EXPECT_EQ(box.items()[u"b"], b);
    EXPECT_EQ(changeSets(), before);
}

// A key that changes while the element stays filed is not followed: the entry keeps the old key
// and removal by the new one finds nothing. Renaming must leave and come back.
TEST_F(BoxTest, KeyIsFrozenWhileFiled) {
    Item const a = item(u"a");
    box.index().insert(a, THROW_ON_COLLISION);
    a.getImpl()->renameInPlace(u"z");
    EXPECT_EQ(box.index()[u"a"], a);
    EXPECT_FALSE(box.index()[u"z"].getImpl());
    box.index().basicRemove(a);
    EXPECT_EQ(box.index().size(), 1u);
    EXPECT_FALSE(view(INDEX).genericContains(a));
    std::size_t const before = changeSets();
    view(INDEX).genericRemove(a);
    EXPECT_EQ(box.index().size(), 1u);
    EXPECT_EQ(changeSets(), before);
}

// Without a key getter nothing can be filed or found: every call that needs a key throws, before
// any change. The calls that open their change before they compute the key leave it uncommitted.
TEST_F(BoxTest, MissingKeyGetterThrowsBeforeAnyChange) {
    struct Call {
        char const* what;
        std::function<void(Box::ItemMap&, Box::ItemMultimap&, Item const&)> call;
        std::size_t aborted;
    };
    Call const calls[] = {
        {"map insert", [](auto& map, auto&, Item const& e) { map.insert(e, THROW_ON_COLLISION); }, 0},
        {"map basicAdd", [](auto& map, auto&, Item const& e) { map.basicAdd(e); }, 0},
        {"map resolveAdd", [](auto& map, auto&, Item const& e) { map.resolveAdd(e); }, 0},
        {"map genericRemove", [](auto& map, auto&, Item const& e) { map.getGenericInterface()->genericRemove(e); }, 0},
        {"map genericContains", [](auto& map, auto&, Item const& e) { map.getGenericInterface()->genericContains(e); }, 0},
        {"multimap insert", [](auto&, auto& crowd, Item const& e) { crowd.insert(e); }, 0},
        {"multimap basicAdd", [](auto&, auto& crowd, Item const& e) { crowd.basicAdd(e); }, 1},
        {"map basicRemove", [](auto& map, auto&, Item const& e) { map.basicRemove(e); }, 1},
    };
    meta::Property::Impl* const property = Metamodel::get().of(INDEX).getImpl();
    meta::Property::Impl* const opposite = Metamodel::get().of(INDEXED_BY).getImpl();
    Box::ItemMap map(ModelElement::CollectionPrivateTag{}, Box::ItemMap::KeyGetter(), nullptr, property, opposite);
    Box::ItemMultimap crowd(ModelElement::CollectionPrivateTag{}, Box::ItemMultimap::KeyGetter(), nullptr,
                            Metamodel::get().of(CROWD).getImpl(), nullptr);
    Item const a = item(u"a");
    for (Call const& c : calls) {
        qm::zero::testing::startJournal();
        EXPECT_THROW(c.call(map, crowd, a), std::bad_function_call) << c.what;
        qm::zero::testing::stopJournal();
        EXPECT_TRUE(map.empty() && crowd.empty()) << c.what;
        std::size_t const opened = qm::zero::testing::countJournal(qm::zero::testing::JournalEvent::OperationOpened);
        EXPECT_EQ(opened, c.aborted) << c.what;
        EXPECT_EQ(qm::zero::testing::countJournal(qm::zero::testing::JournalEvent::OperationAborted), c.aborted) << c.what;
    }
    EXPECT_FALSE(a.indexedBy());
}

// --- moves between owners ---

TEST_F(BoxTest, ContainmentMovesTheElementOutOfItsFormerOwner) {
    Box const other = Box::create(model);
    Item const a = item(u"a");
    box.items().insert(a, THROW_ON_COLLISION);
    other.items().insert(a, THROW_ON_COLLISION);
    EXPECT_TRUE(box.items().empty());
    EXPECT_EQ(a.box(), other);

    // Into a containment of the same owner without opposite, and back.
    other.crowd().insert(a);
    EXPECT_TRUE(other.items().empty());
    EXPECT_EQ(namesOf(other.crowd()), Names{u"a"});
    EXPECT_FALSE(a.box());
    box.items().insert(a, THROW_ON_COLLISION);
    EXPECT_TRUE(other.crowd().empty());
    EXPECT_EQ(a.box(), box);
}

TEST_F(BoxTest, PlainOppositeMovesTheElementOutOfItsFormerOwner) {
    Box const other = Box::create(model);
    Item const a = item(u"a");
    box.index().insert(a, THROW_ON_COLLISION);
    other.index().insert(a, THROW_ON_COLLISION);
    EXPECT_TRUE(box.index().empty());
    EXPECT_EQ(a.indexedBy(), other);
}

// --- multimap ---

TEST_F(BoxTest, MultimapKeepsEqualKeysInArrivalOrder) {
    Item const first = item(u"x");
    Item const second = item(u"x");
    Item const y = item(u"y");
    box.crowd().insert(y);
    box.crowd().insert(first);
    box.crowd().insert(second);
    box.crowd().insert(first);
    std::vector<ModelElement> const values = box.crowd().getAllValues();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], first);
    EXPECT_EQ(values[1], second);
    EXPECT_EQ(values[2], y);
    EXPECT_EQ(keyTexts(box.crowd().getAllKeys()), (Names{u"x", u"y"}));

    // Removal finds the very element among the equal keys.
    view(CROWD).genericRemove(first);
    ASSERT_EQ(box.crowd().size(), 2u);
    EXPECT_EQ(box.crowd().getAllValues()[0], second);
}

// --- the basic members the far end uses ---

// The far end has checked uniqueness already: a taken key inserts nothing and raises nothing.
TEST_F(BoxTest, BasicAddOfATakenKeyInsertsNothing) {
    Item const present = item(u"k");
    Item const arriving = item(u"k");
    box.index().insert(present, THROW_ON_COLLISION);
    box.index().basicAdd(arriving);
    EXPECT_EQ(box.index().size(), 1u);
    EXPECT_EQ(box.index()[u"k"], present);

    // The multimap files whatever it is given, the same element twice included.
    box.crowd().basicAdd(present);
    box.crowd().basicAdd(present);
    EXPECT_EQ(box.crowd().size(), 2u);
}

// A taken key's add records nothing either: a journal entry for it would make the undo of its
// transaction take out the entry that was there before, and the redo file the refused element.
TEST_F(BoxTest, BasicAddOfATakenKeyLeavesNothingToUndo) {
    Item const present = item(u"k");
    Item const arriving = item(u"k");
    Item const other = item(u"m");
    box.index().insert(present, THROW_ON_COLLISION);
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        box.index().insert(other, THROW_ON_COLLISION);
        box.index().basicAdd(arriving);
        transaction.commit();
    }
    model->undo();
    EXPECT_EQ(box.index().size(), 1u);
    EXPECT_EQ(box.index()[u"k"], present);
    model->redo();
    EXPECT_EQ(namesOf(box.index()), (Names{u"k", u"m"}));
    EXPECT_EQ(box.index()[u"k"], present);
}

TEST_F(BoxTest, BasicRemoveDoesNoBookkeeping) {
    Item const a = item(u"a");
    box.index().insert(a, THROW_ON_COLLISION);
    box.index().basicRemove(item(u"a"));
    EXPECT_EQ(box.index().size(), 1u);
    box.index().basicRemove(a);
    EXPECT_TRUE(box.index().empty());
    EXPECT_EQ(a.indexedBy(), box);
}

TEST_F(BoxTest, ResolveAddTakesAFreeKeyOnly) {
    Item const a = item(u"a");
    Item const twin = item(u"a");
    std::size_t const before = changeSets();
    EXPECT_TRUE(box.index().resolveAdd(a));
    EXPECT_FALSE(box.index().resolveAdd(twin));
    EXPECT_EQ(box.index()[u"a"], a);
    EXPECT_TRUE(box.crowd().resolveAdd(a));
    EXPECT_TRUE(box.crowd().resolveAdd(twin));
    EXPECT_EQ(box.crowd().size(), 2u);
    EXPECT_EQ(changeSets(), before);
    EXPECT_FALSE(a.indexedBy());
}

} // namespace
} // namespace coltest
