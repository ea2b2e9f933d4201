// What the keyed collections do with the heap. An insert or erase whose allocations fail, each in
// turn (the tree node, the multimap's entry index, the undo journal, the change bracket), leaves
// the collection with its entries in their order, the other ends as they were and nothing
// allocated; then the same change goes through, and undo and redo bring each state back. A lookup
// by text compares the text with the filed keys and never makes a key of it.

#include "coltest/Testing.hpp"

#include "CountingHeap.hpp"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace coltest {
namespace {

using Entries = std::vector<std::pair<std::u16string, ModelElement::Impl*>>;

template <class Entries_>
Entries entriesOf(Entries_ const& container) {
    Entries entries;
    for (auto const& [key, element] : container) {
        entries.emplace_back(key, element.getImpl());
    }
    return entries;
}

Entries entriesOf(Box const& box, BoxFeature feature) {
    return feature == CROWD ? entriesOf(box.crowd().elements()) : entriesOf(feature == ITEMS ? box.items().elements()
                                                                                                 : box.index().elements());
}

// A box whose keyed collections hold several items, three of them under the key the new item takes.
struct Scene {
    Model model = Model::create(u"failed-insert");
    Box box = Box::create(model);
    Item entering = Item::create(model, u"k");
    Item earlier = Item::create(model, u"m");

    Scene() {
        // Both maps hold one set of items; the multimap, holding its own as their container too,
        // another, enough that its entry index has grown to the room the inserts below need.
        for (char16_t const* name : {u"a", u"k", u"z", u"c"}) {
            Item const held = Item::create(model, name);
            box.items().insert(held, qm::zero::THROW_ON_COLLISION);
            box.index().insert(held, qm::zero::THROW_ON_COLLISION);
        }
        for (char16_t const* name : {u"a", u"k", u"z", u"k", u"c", u"k", u"d", u"e"}) {
            box.crowd().insert(Item::create(model, name));
        }
        model->clearUndoHistory();
    }

    void insert(BoxFeature feature, Item const& element) const {
        switch (feature) {
        case ITEMS:
            box.items().insert(element, qm::zero::THROW_ON_COLLISION);
            break;
        case INDEX:
            box.index().insert(element, qm::zero::THROW_ON_COLLISION);
            break;
        default:
            box.crowd().insert(element);
        }
    }

    // The element's other end in the feature (the multimap has none).
    bool hasOtherEnd(BoxFeature feature, Item const& element) const {
        return feature == ITEMS ? element.box() == box : feature == INDEX ? element.indexedBy() == box : false;
    }
};

// One change of a keyed feature: an item filed, or the entry at a place unlinked.
struct Change {
    char const* what;
    BoxFeature feature;
    // The name of the item filed; null for an unlinking.
    char16_t const* filed;
    // The place unlinked, the same before and after the transaction's earlier insert.
    std::ptrdiff_t at;
};

void unlink(Box const& box, BoxFeature feature, std::ptrdiff_t at) {
    if (feature == CROWD) {
        box.crowd().erase(std::next(box.crowd().begin(), at));
    } else {
        Box::ItemMap& map = feature == ITEMS ? box.items() : box.index();
        map.erase(std::next(map.begin(), at));
    }
}

// How a change is tried: on its own, or inside the caller's transaction after an earlier change
// of the same collection (so that one journal records both), a failed one rolled back.
struct Way {
    char const* what;
    bool inTransaction;
};
Way const ways[] = {{"on its own", false}, {"in a transaction", true}};

// Runs `attempt(failing, inTransaction)` with failing = 0, 1, ... until a try goes through, each way.
template <class Attempt>
void eachWayUntilThrough(std::string const& what, Attempt&& attempt) {
    for (Way const& way : ways) {
        SCOPED_TRACE(what + ", " + way.what);
        bool succeeded = false;
        for (long failing = 0; !succeeded && failing < 64; ++failing) {
            SCOPED_TRACE(failing);
            succeeded = attempt(failing, way.inTransaction);
        }
        EXPECT_TRUE(succeeded);
    }
}

// Makes the change with the allocation after `failing` more failing. A failed try leaves the heap
// as it was, no undo step, no open transaction and what `unchanged` checks; the change is then
// made again, and so has gone through when this returns. Answers whether the first try did.
template <class Earlier, class Change, class Unchanged>
bool tryWithAllocationFailing(long failing, Model const& model, bool inTransaction, Earlier&& earlier, Change&& change,
                              Unchanged&& unchanged) {
    long long const heap = corvane::bench::liveHeapBytes();
    qm::zero::Transaction transaction;
    if (inTransaction) {
        transaction = model->beginTransaction();
        earlier();
    }
    bool const succeeded = corvane::bench::completesWhenAllocationFails(failing, change);
    if (!succeeded) {
        if (inTransaction) {
            transaction.rollBack();
        }
        EXPECT_EQ(corvane::bench::liveHeapBytes(), heap);
        unchanged();
        EXPECT_EQ(model->getUndoDepth(), 0u);
        EXPECT_FALSE(model->isTransactionOpen());
        if (inTransaction) {
            transaction = model->beginTransaction();
            earlier();
        }
        change();
    }
    if (inTransaction) {
        transaction.commit();
    }
    return succeeded;
}

TEST(KeyedHeap, AFailedChangeLeavesTheCollectionAsItWas) {
    // The maps hold a c k z, the multimap a c d e k k k z; the earlier insert files "m".
    Change const changes[] = {
        {"insert into a map with a container end", ITEMS, u"b", 0},
        {"insert into a map with a plain end", INDEX, u"b", 0},
        {"insert into a multimap, after the equal keys", CROWD, u"k", 0},
        {"erase from a map with a container end", ITEMS, nullptr, 2},
        {"erase from a map with a plain end", INDEX, nullptr, 2},
        {"erase from a multimap, between equal keys", CROWD, nullptr, 5},
    };
    for (Change const& c : changes) {
        eachWayUntilThrough(c.what, [&](long failing, bool inTransaction) {
            Scene s;
            Entries const before = entriesOf(s.box, c.feature);
            // The item the change files or unlinks.
            Item subject = s.entering;
            if (c.filed == nullptr) {
                subject = Item(static_cast<Item::Impl*>(before[static_cast<std::size_t>(c.at)].second));
            } else if (c.feature != CROWD) {
                subject = Item::create(s.model, c.filed);
            }
            s.model->clearUndoHistory();
            auto change = [&] {
                if (c.filed != nullptr) {
                    s.insert(c.feature, subject);
                } else {
                    unlink(s.box, c.feature, c.at);
                }
            };
            Entries withEarlier = before;
            withEarlier.reserve(before.size() + 2);
            bool const succeeded = tryWithAllocationFailing(
                failing, s.model, inTransaction,
                [&] {
                    s.insert(c.feature, s.earlier);
                    // Into the room made before the heap was read: the short keys take no block.
                    Entries const now = entriesOf(s.box, c.feature);
                    withEarlier.assign(now.begin(), now.end());
                },
                change,
                [&] {
                    EXPECT_EQ(entriesOf(s.box, c.feature), before);
                    EXPECT_EQ(s.hasOtherEnd(c.feature, subject), c.filed == nullptr && c.feature != CROWD);
                    EXPECT_EQ(s.box.collection(c.feature).getGenericInterface()->genericContains(subject), c.filed == nullptr);
                });
            // The change that went through: a new item files right before the first greater
            // key (after the key's other entries in the multimap); undo brings the entries
            // back in their order, and redo makes the change again.
            Entries expected = withEarlier;
            if (c.filed != nullptr) {
                auto const place = std::find_if(expected.begin(), expected.end(),
                                                [&](auto const& e) { return std::u16string(c.filed) < e.first; });
                expected.insert(place, {c.filed, subject.getImpl()});
            } else {
                expected.erase(expected.begin() + c.at);
            }
            EXPECT_EQ(entriesOf(s.box, c.feature), expected);
            EXPECT_EQ(s.hasOtherEnd(c.feature, subject), c.filed != nullptr && c.feature != CROWD);
            s.model->undo();
            EXPECT_EQ(entriesOf(s.box, c.feature), before);
            EXPECT_EQ(s.hasOtherEnd(c.feature, subject), c.filed == nullptr && c.feature != CROWD);
            s.model->redo();
            EXPECT_EQ(entriesOf(s.box, c.feature), expected);
            return succeeded;
        });
    }
}

// A box whose sequences and set hold three items each; each held its extra item for a moment, so
// that the vector's and the set's room takes the transaction's earlier change without growing.
struct SlotScene {
    Model model = Model::create(u"failed-slot-change");
    Box box = Box::create(model);
    Item entering = Item::create(model, u"n");
    Item earlier = Item::create(model, u"m");

    SlotScene() {
        for (BoxFeature const feature : {LINKS, SOURCES, MEMBERS, TAGS, INDEX}) {
            std::vector<Item> held;
            for (char16_t const* name : {u"a", u"b", u"c", u"x", u"y"}) {
                held.push_back(Item::create(model, name));
                add(feature, held.back());
            }
            remove(feature, held[4]);
            remove(feature, held[3]);
        }
        model->clearUndoHistory();
    }

    void add(BoxFeature feature, Item const& element) const {
        if (feature == INDEX) {
            box.index().insert(element, qm::zero::THROW_ON_COLLISION);
        } else if (feature == TAGS) {
            box.tags().insert(element);
        } else {
            sequence(feature).push_back(element);
        }
    }

    void remove(BoxFeature feature, Item const& element) const {
        if (feature == INDEX) {
            box.index().erase(std::find_if(box.index().begin(), box.index().end(),
                                           [&](auto const& entry) { return entry.second == element; }));
        } else if (feature == TAGS) {
            box.tags().erase(std::find(box.tags().begin(), box.tags().end(), element));
        } else {
            Box::ItemSequence& held = sequence(feature);
            held.erase(std::find(held.begin(), held.end(), element));
        }
    }

    Box::ItemSequence& sequence(BoxFeature feature) const {
        return feature == LINKS ? box.links() : feature == SOURCES ? box.sources() : box.members();
    }

    // The held items in order; the set's sorted, as its order is its own.
    std::vector<ModelElement::Impl*> contents(BoxFeature feature) const {
        std::vector<ModelElement::Impl*> impls;
        if (feature == INDEX) {
            for (auto const& [key, element] : box.index()) {
                impls.push_back(element.getImpl());
            }
        } else if (feature == TAGS) {
            for (Item const& element : box.tags()) {
                impls.push_back(element.getImpl());
            }
            std::sort(impls.begin(), impls.end());
        } else {
            for (Item const& element : sequence(feature)) {
                impls.push_back(element.getImpl());
            }
        }
        return impls;
    }

    // The element's other end in the feature (the plain sequence and the set have none).
    bool hasOtherEnd(BoxFeature feature, Item const& element) const {
        return feature == LINKS     ? element.holder() == box
               : feature == MEMBERS ? element.memberOf() == box
               : feature == INDEX   ? element.indexedBy() == box
                                    : false;
    }
};

TEST(KeyedHeap, AFailedSlotChangeLeavesTheCollectionAsItWas) {
    enum Kind { APPEND, INSERT, REMOVE };
    struct SlotChange {
        char const* what;
        BoxFeature feature;
        Kind kind;
        // The slot inserted before or removed (for the set, the place in its own order).
        long at;
    };
    SlotChange const changes[] = {
        {"append to a sequence with a plain end", LINKS, APPEND, 0},
        {"append to a sequence with a container end", MEMBERS, APPEND, 0},
        {"append to a sequence without an end", SOURCES, APPEND, 0},
        {"insert into a sequence with a plain end", LINKS, INSERT, 1},
        {"insert into a sequence with a container end", MEMBERS, INSERT, 1},
        {"insert into a sequence without an end", SOURCES, INSERT, 0},
        {"remove from a sequence with a plain end", LINKS, REMOVE, 1},
        {"remove from a sequence with a container end", MEMBERS, REMOVE, 0},
        {"remove from a sequence without an end", SOURCES, REMOVE, 2},
        {"insert into a set", TAGS, INSERT, 0},
        {"erase from a set", TAGS, REMOVE, 1},
    };
    for (SlotChange const& c : changes) {
        eachWayUntilThrough(c.what, [&](long failing, bool inTransaction) {
            SlotScene s;
            bool const hasEnd = c.feature == LINKS || c.feature == MEMBERS;
            std::vector<ModelElement::Impl*> const before = s.contents(c.feature);
            Item subject = s.entering;
            if (c.kind == REMOVE) {
                subject = c.feature == TAGS ? *std::next(s.box.tags().begin(), c.at)
                                            : *std::next(s.sequence(c.feature).begin(), c.at);
            }
            s.model->clearUndoHistory();
            auto change = [&] {
                if (c.feature == TAGS) {
                    if (c.kind == REMOVE) {
                        s.box.tags().erase(std::find(s.box.tags().begin(), s.box.tags().end(), subject));
                    } else {
                        s.box.tags().insert(subject);
                    }
                    return;
                }
                Box::ItemSequence& sequence = s.sequence(c.feature);
                switch (c.kind) {
                case APPEND:
                    sequence.push_back(subject);
                    break;
                case INSERT:
                    sequence.insert(std::next(sequence.begin(), c.at), subject);
                    break;
                default:
                    sequence.erase(std::next(sequence.begin(), c.at));
                }
            };
            std::vector<ModelElement::Impl*> withEarlier = before;
            withEarlier.reserve(before.size() + 2);
            bool const succeeded = tryWithAllocationFailing(
                failing, s.model, inTransaction,
                [&] {
                    s.add(c.feature, s.earlier);
                    std::vector<ModelElement::Impl*> const now = s.contents(c.feature);
                    withEarlier.assign(now.begin(), now.end());
                },
                change,
                [&] {
                    EXPECT_EQ(s.contents(c.feature), before);
                    EXPECT_EQ(s.hasOtherEnd(c.feature, subject), c.kind == REMOVE && hasEnd);
                    EXPECT_EQ(s.box.collection(c.feature).getGenericInterface()->genericContains(subject), c.kind == REMOVE);
                });
            // The change that went through; undo brings the contents back in their order, and
            // redo makes the change again.
            std::vector<ModelElement::Impl*> expected = withEarlier;
            if (c.kind == REMOVE) {
                expected.erase(std::find(expected.begin(), expected.end(), subject.getImpl()));
            } else if (c.feature == TAGS) {
                expected.push_back(subject.getImpl());
                std::sort(expected.begin(), expected.end());
            } else {
                expected.insert(c.kind == APPEND ? expected.end() : expected.begin() + c.at, subject.getImpl());
            }
            EXPECT_EQ(s.contents(c.feature), expected);
            EXPECT_EQ(s.hasOtherEnd(c.feature, subject), c.kind != REMOVE && hasEnd);
            s.model->undo();
            EXPECT_EQ(s.contents(c.feature), before);
            EXPECT_EQ(s.hasOtherEnd(c.feature, subject), c.kind == REMOVE && hasEnd);
            s.model->redo();
            EXPECT_EQ(s.contents(c.feature), expected);
            EXPECT_EQ(s.hasOtherEnd(c.feature, subject), c.kind != REMOVE && hasEnd);
            return succeeded;
        });
    }
}

TEST(KeyedHeap, AFailedWholeChangeLeavesTheCollectionAsItWas) {
    enum Kind { CLEAR, ERASE_ALL, COPY };
    struct WholeChange {
        char const* what;
        BoxFeature feature;
        Kind kind;
    };
    // A raw clear outside a transaction opens no undo step of its own, and so is only tried inside one.
    WholeChange const changes[] = {
        {"clear a sequence", LINKS, CLEAR},
        {"erase all of a sequence with a plain end", LINKS, ERASE_ALL},
        {"erase all of a sequence with a container end", MEMBERS, ERASE_ALL},
        {"copy into a sequence", SOURCES, COPY},
        {"clear a set", TAGS, CLEAR},
        {"clear a map", INDEX, CLEAR},
        {"erase all of a map with a plain end", INDEX, ERASE_ALL},
    };
    for (WholeChange const& c : changes) {
        eachWayUntilThrough(c.what, [&](long failing, bool inTransaction) {
            if (c.kind == CLEAR && !inTransaction) {
                return true;
            }
            SlotScene s;
            // Only the bookkept erase lets go of the other ends.
            bool const endsLeave = c.kind == ERASE_ALL;
            qm::zero::ReferenceCollection& collection = s.box.collection(c.feature);
            std::vector<ModelElement::Impl*> const before = s.contents(c.feature);
            Item const held(static_cast<Item::Impl*>(before.front()));
            bool const heldEnd = s.hasOtherEnd(c.feature, held);
            // The copy's source: the links, as they are now.
            std::unique_ptr<qm::zero::ReferenceCollection> const source = makeDetachedCopy(s.box, LINKS);
            std::vector<ModelElement::Impl*> const copied = s.contents(LINKS);
            auto change = [&] {
                switch (c.kind) {
                case CLEAR:
                    collection.basicClear();
                    break;
                case COPY:
                    collection.basicCopyValues(*source);
                    break;
                default:
                    if (c.feature == INDEX) {
                        s.box.index().erase(s.box.index().begin(), s.box.index().end());
                    } else {
                        s.sequence(c.feature).erase(s.sequence(c.feature).begin(), s.sequence(c.feature).end());
                    }
                }
            };
            s.model->clearUndoHistory();
            bool const succeeded = tryWithAllocationFailing(
                failing, s.model, inTransaction,
                [&] {
                    s.add(c.feature, s.earlier);
                },
                change,
                [&] {
                    EXPECT_EQ(s.contents(c.feature), before);
                    EXPECT_EQ(s.hasOtherEnd(c.feature, held), heldEnd);
                });
            std::vector<ModelElement::Impl*> const expected = c.kind == COPY ? copied : std::vector<ModelElement::Impl*>{};
            EXPECT_EQ(s.contents(c.feature), expected);
            EXPECT_EQ(s.hasOtherEnd(c.feature, held), heldEnd && !endsLeave);
            s.model->undo();
            EXPECT_EQ(s.contents(c.feature), before);
            EXPECT_EQ(s.hasOtherEnd(c.feature, held), heldEnd);
            s.model->redo();
            EXPECT_EQ(s.contents(c.feature), expected);
            return succeeded;
        });
    }
}

TEST(KeyedHeap, LookupsByTextAllocateNothing) {
    Scene const s;
    std::u16string const key = u"k";
    std::u16string const absent = u"j";
    long long const before = corvane::bench::allocationCount();
    bool const found = s.box.items()[key] && s.box.index()[key] && !s.box.items()[absent];
    auto const crowd = s.box.crowd().elements().equal_range(key);
    auto const after = s.box.crowd().elements().upper_bound(key);
    bool const none = s.box.crowd().elements().lower_bound(absent) == s.box.crowd().elements().lower_bound(key);
    EXPECT_EQ(corvane::bench::allocationCount(), before);
    EXPECT_TRUE(found);
    EXPECT_EQ(std::distance(crowd.first, crowd.second), 3);
    EXPECT_TRUE(crowd.second == after);
    EXPECT_TRUE(none);
}

} // namespace
} // namespace coltest
