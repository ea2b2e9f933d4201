// Undo records of collection features: what one change leaves on the undo stack does not grow
// with the collection, removed elements live as long as a record can bring them back, and the
// changed bit of a collection is cleared by the rule for single entries.

#include "coltest/Testing.hpp"

#include "CountingHeap.hpp"

#include <algorithm>
#include <functional>

namespace coltest {
namespace {

using qm::zero::Transaction;

std::u16string numbered(std::size_t i) {
    std::string const text = "item-" + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}

// One change of one kind on a box whose feature holds `held` items, `changes` times, each in a
// transaction of its own.
struct Kind {
    char const* what;
    BoxFeature feature;
    std::function<void(Box const&, Item const&)> fill;
    std::function<void(Box const&, std::vector<Item> const&, std::size_t)> change;
};

std::vector<Kind> const& kinds() {
    static std::vector<Kind> const all = {
        {"map add", ITEMS, [](Box const& b, Item const& i) { b.items().insert(i, qm::zero::THROW_ON_COLLISION); },
         [](Box const& b, std::vector<Item> const& extra, std::size_t k) { b.items().insert(extra[k], qm::zero::THROW_ON_COLLISION); }},
        {"map remove", ITEMS, [](Box const& b, Item const& i) { b.items().insert(i, qm::zero::THROW_ON_COLLISION); },
         [](Box const& b, std::vector<Item> const&, std::size_t) { b.items().erase(b.items().begin()); }},
        {"re-key", ITEMS, [](Box const& b, Item const& i) { b.items().insert(i, qm::zero::THROW_ON_COLLISION); },
         [](Box const& b, std::vector<Item> const&, std::size_t k) {
             Item const first = b.items().begin()->second;
             first.setName(std::u16string(u"~").append(numbered(k)));
         }},
        {"sequence append", LINKS, [](Box const& b, Item const& i) { b.links().push_back(i); },
         [](Box const& b, std::vector<Item> const& extra, std::size_t k) { b.links().push_back(extra[k]); }},
        {"sequence remove", LINKS, [](Box const& b, Item const& i) { b.links().push_back(i); },
         [](Box const& b, std::vector<Item> const&, std::size_t) {
             b.links().erase(b.links().begin() + static_cast<std::ptrdiff_t>(b.links().size() - 1));
         }},
        {"set add", TAGS, [](Box const& b, Item const& i) { b.tags().insert(i); },
         [](Box const& b, std::vector<Item> const& extra, std::size_t k) { b.tags().insert(extra[k]); }},
    };
    return all;
}

// Bytes the undo stack keeps per change, for a collection of `held` items and room for the removals.
double undoBytesPerChange(Kind const& kind, std::size_t held) {
    constexpr std::size_t CHANGES = 40;
    Model model = Model::create(u"memory");
    Box box = Box::create(model);
    std::vector<Item> extra;
    {
        Transaction transaction = model->beginTransaction();
        for (std::size_t i = 0; i < held + CHANGES; ++i) {
            kind.fill(box, Item::create(model, numbered(i)));
        }
        for (std::size_t i = 0; i < CHANGES; ++i) {
            extra.push_back(Item::create(model, std::u16string(u"+").append(numbered(i))));
        }
        transaction.commit();
    }
    model->clearUndoHistory();
    // The first change of a feature may reserve room that later ones use.
    for (std::size_t k = 0; k < CHANGES; ++k) {
        kind.change(box, extra, k);
    }
    EXPECT_EQ(model->getUndoDepth(), CHANGES) << kind.what;
    long long const withHistory = corvane::bench::liveHeapBytes();
    model->clearUndoHistory();
    return static_cast<double>(withHistory - corvane::bench::liveHeapBytes()) / static_cast<double>(CHANGES);
}

TEST(UndoRecords, WhatOneChangeKeepsDoesNotGrowWithTheCollection) {
    for (Kind const& kind : kinds()) {
        double const small = undoBytesPerChange(kind, 10);
        double const large = undoBytesPerChange(kind, 5000);
        // A copy of the collection would keep tens of bytes per held element.
        EXPECT_LT(large, 4096.0) << kind.what;
        EXPECT_NEAR(large, small, 64.0) << kind.what;
    }
}

// One record may save several collection features of the box, each with several edits: every
// feature answers its own old value and comes back exactly on rollback, undo and redo.
TEST(UndoRecords, SeveralFeaturesAndEditsOfOneRecordComeBackExactly) {
    auto add = [](Box const& box, BoxFeature feature, Item const& item) {
        switch (feature) {
        case ITEMS: box.items().insert(item, qm::zero::THROW_ON_COLLISION); break;
        case CROWD: box.crowd().insert(item); break;
        case LINKS: box.links().push_back(item); break;
        case SOURCES: box.sources().push_back(item); break;
        case PARTS: box.parts().push_back(item); break;
        case MEMBERS: box.members().push_back(item); break;
        case TAGS: box.tags().insert(item); break;
        default: box.index().insert(item, qm::zero::THROW_ON_COLLISION); break;
        }
    };
    std::vector<BoxFeature> const all = {ITEMS, CROWD, LINKS, SOURCES, PARTS, MEMBERS, TAGS, INDEX};
    struct Case {
        char const* what;
        std::vector<BoxFeature> features;
        std::size_t edits;
    };
    std::vector<Case> const cases = {
        {"one feature, one edit", {LINKS}, 1},
        {"one feature, several edits", {ITEMS}, 3},
        {"three features", {TAGS, ITEMS, SOURCES}, 1},
        {"every feature, several edits", all, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Model model = Model::create(u"several");
        Box box = Box::create(model);
        std::size_t made = 0;
        auto fresh = [&] { return Item::create(model, numbered(made++)); };
        for (BoxFeature f : all) {
            add(box, f, fresh());
        }
        model->clearUndoHistory();
        auto contents = [&] {
            std::vector<std::vector<std::u16string>> names;
            for (BoxFeature f : all) {
                names.push_back(namesOf(box.collection(f)));
            }
            return names;
        };
        auto const before = contents();
        auto change = [&] {
            for (std::size_t e = 0; e < c.edits; ++e) {
                for (BoxFeature f : c.features) {
                    add(box, f, fresh());
                }
            }
        };
        {
            // A record of the undo storage kind saving every feature changed, read after the edits.
            Transaction transaction = model->beginTransaction();
            std::unique_ptr<ModelElement::Impl::Storage> record(box.getImpl()->createStorage());
            for (BoxFeature f : c.features) {
                box.getImpl()->copyValue(record.get(), f);
                record->setChanged(f);
            }
            change();
            for (BoxFeature f : c.features) {
                qm::zero::Value const old = record->getOldValue(Metamodel::get().of(f), ModelElement::Impl::NO_PROXY_RESOLVE);
                EXPECT_EQ(namesOf(dynamic_cast<qm::zero::ReferenceCollection&>(*old.getCollection())), before[static_cast<std::size_t>(f - ITEMS)]) << f;
            }
            transaction.rollBack();
        }
        EXPECT_EQ(contents(), before);
        {
            Transaction transaction = model->beginTransaction();
            change();
            transaction.commit();
        }
        ASSERT_EQ(model->getUndoDepth(), 1u);
        auto const after = contents();
        EXPECT_NE(after, before);
        model->undo();
        EXPECT_EQ(contents(), before);
        model->redo();
        EXPECT_EQ(contents(), after);
        model->undo();
        EXPECT_EQ(contents(), before);
    }
}

// One transaction's edits of a collection are journaled into room that grows as they come: edits
// ending just before, on and after each step of the growth come back exactly on rollback, undo and
// redo, also with the old value read partway (its copy travels with the entries) and with edits
// that take back the one before (the journal drops that entry) or an older one.
TEST(UndoRecords, JournalsOfManyEditsComeBackExactlyAcrossTheirGrowth) {
    std::vector<BoxFeature> const features = {ITEMS, CROWD, LINKS, TAGS};
    std::vector<std::size_t> const counts = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 40};
    for (BoxFeature const f : features) {
        for (std::size_t const n : counts) {
            SCOPED_TRACE(testing::Message() << "feature " << f << ", " << n << " edits");
            Model model = Model::create(u"growth");
            Box box = Box::create(model);
            std::vector<Item> items;
            for (std::size_t i = 0; i < n + 2; ++i) {
                items.push_back(Item::create(model, numbered(i)));
            }
            qm::zero::GenericCollectionInterface* const generic = box.collection(f).getGenericInterface();
            generic->genericAdd(items[0]);
            generic->genericAdd(items[1]);
            model->clearUndoHistory();
            // Sets answer in no fixed order.
            auto contents = [&] {
                std::vector<std::u16string> names = namesOf(box.collection(f));
                if (f == TAGS) {
                    std::sort(names.begin(), names.end());
                }
                return names;
            };
            auto const before = contents();
            auto edit = [&](std::size_t i) {
                generic->genericAdd(items[2 + i]);
                if (i % 4 == 3) {
                    generic->genericRemove(items[2 + i]);
                } else if (i % 4 == 1) {
                    generic->genericRemove(items[2 + i - 1]);
                }
            };
            {
                Transaction transaction = model->beginTransaction();
                std::unique_ptr<ModelElement::Impl::Storage> record(box.getImpl()->createStorage());
                box.getImpl()->copyValue(record.get(), f);
                record->setChanged(f);
                auto oldNames = [&] {
                    qm::zero::Value const old = record->getOldValue(Metamodel::get().of(f), ModelElement::Impl::NO_PROXY_RESOLVE);
                    std::vector<std::u16string> names = namesOf(dynamic_cast<qm::zero::ReferenceCollection&>(*old.getCollection()));
                    if (f == TAGS) {
                        std::sort(names.begin(), names.end());
                    }
                    return names;
                };
                for (std::size_t i = 0; i < n / 2; ++i) {
                    edit(i);
                }
                EXPECT_EQ(oldNames(), before);
                for (std::size_t i = n / 2; i < n; ++i) {
                    edit(i);
                }
                EXPECT_EQ(oldNames(), before);
                transaction.rollBack();
            }
            EXPECT_EQ(contents(), before);
            {
                Transaction transaction = model->beginTransaction();
                for (std::size_t i = 0; i < n; ++i) {
                    edit(i);
                }
                transaction.commit();
            }
            auto const after = contents();
            ASSERT_EQ(model->getUndoDepth(), 1u);
            for (int round = 0; round < 2; ++round) {
                model->undo();
                EXPECT_EQ(contents(), before);
                model->redo();
                EXPECT_EQ(contents(), after);
            }
        }
    }
}

// A rename of a map's element leaves its entry under the old key and files it under the new one;
// the journal keeps the two edits as one entry. Chains of renames of one element, renames back,
// two elements trading keys and a rename beside other edits of the map come back exactly on
// rollback (with the old value read partway), undo and redo, in one transaction and in one
// transaction a rename; every entry's key stays its element's name.
TEST(UndoRecords, RenamesOfMapElementsComeBackExactly) {
    struct Rename {
        std::size_t item;
        char16_t const* name; // null: the next item is added to the map instead
    };
    struct Case {
        char const* what;
        std::vector<Rename> renames;
    };
    std::vector<Case> const cases = {
        {"one rename", {{0, u"z"}}},
        {"a chain of one element", {{0, u"x"}, {0, u"y"}, {0, u"a0"}, {0, u"w"}}},
        {"there and back", {{1, u"x"}, {1, u"a1"}}},
        {"two elements trade keys", {{0, u"t"}, {1, u"a0"}, {0, u"a1"}}},
        {"renames between other edits", {{2, u"m"}, {3, nullptr}, {2, u"n"}, {4, nullptr}, {0, u"a2"}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Model model = Model::create(u"renames");
        Box box = Box::create(model);
        std::vector<Item> items;
        for (std::size_t i = 0; i < 5; ++i) {
            std::u16string name(u"a");
            name.push_back(static_cast<char16_t>(u'0' + i));
            items.push_back(Item::create(model, name));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            box.items().insert(items[i], qm::zero::THROW_ON_COLLISION);
        }
        model->clearUndoHistory();
        // Keys with the names of the elements filed under them, in key order.
        auto contents = [&] {
            std::vector<std::pair<std::u16string, std::u16string>> entries;
            for (auto const& entry : box.items()) {
                entries.emplace_back(std::u16string(entry.first), entry.second.name());
            }
            return entries;
        };
        auto const before = contents();
        auto entriesOf = [](Box::ItemMap const& map) {
            std::vector<std::pair<std::u16string, ModelElement::Impl*>> entries;
            for (auto const& entry : map) {
                entries.emplace_back(std::u16string(entry.first), entry.second.getImpl());
            }
            return entries;
        };
        auto const entriesBefore = entriesOf(box.items());
        std::size_t added = 3;
        auto apply = [&](Rename const& r) {
            if (r.name == nullptr) {
                box.items().insert(items[added++], qm::zero::THROW_ON_COLLISION);
            } else {
                items[r.item].setName(r.name);
            }
        };
        {
            Transaction transaction = model->beginTransaction();
            std::unique_ptr<ModelElement::Impl::Storage> record(box.getImpl()->createStorage());
            box.getImpl()->copyValue(record.get(), ITEMS);
            record->setChanged(ITEMS);
            for (std::size_t i = 0; i < c.renames.size(); ++i) {
                apply(c.renames[i]);
                if (i == c.renames.size() / 2) {
                    qm::zero::Value const old = record->getOldValue(Metamodel::get().of(ITEMS), ModelElement::Impl::NO_PROXY_RESOLVE);
                    // Its elements carry their new names by now: the keys tell the old value.
                    EXPECT_EQ(entriesOf(dynamic_cast<Box::ItemMap&>(*old.getCollection())), entriesBefore);
                }
            }
            transaction.rollBack();
        }
        EXPECT_EQ(contents(), before);
        for (bool const oneTransaction : {true, false}) {
            SCOPED_TRACE(oneTransaction ? "one transaction" : "a transaction each");
            added = 3;
            std::size_t steps = 0;
            if (oneTransaction) {
                Transaction transaction = model->beginTransaction();
                for (Rename const& r : c.renames) {
                    apply(r);
                }
                transaction.commit();
                steps = 1;
            } else {
                for (Rename const& r : c.renames) {
                    apply(r);
                    ++steps;
                }
            }
            auto const after = contents();
            ASSERT_EQ(model->getUndoDepth(), steps);
            for (int round = 0; round < 2; ++round) {
                for (std::size_t i = 0; i < steps; ++i) {
                    model->undo();
                }
                EXPECT_EQ(contents(), before);
                for (std::size_t i = 0; i < steps; ++i) {
                    model->redo();
                }
                EXPECT_EQ(contents(), after);
            }
            for (std::size_t i = 0; i < steps; ++i) {
                model->undo();
            }
            EXPECT_EQ(contents(), before);
            model->clearUndoHistory();
        }
    }
}

// An element taken out and destroyed in a change set lives while the record that can bring it back
// does, once the caller dropped its handle; when the history goes, so does the element.
TEST(UndoRecords, RemovedElementsLiveAsLongAsTheirRecord) {
    for (Kind const& kind : kinds()) {
        if (std::string(kind.what).find("remove") == std::string::npos) {
            continue;
        }
        Model model = Model::create(u"lifetime");
        Box box = Box::create(model);
        kind.fill(box, Item::create(model, u"kept"));
        model->clearUndoHistory();
        int64_t const live = Model::Impl::getLiveElementImplCount();
        {
            // Filed first by key and last in order: the one change of the kind removes it.
            Item const doomed = Item::create(model, u"doomed");
            kind.fill(box, doomed);
            model->clearUndoHistory();
            Transaction transaction = model->beginTransaction();
            kind.change(box, {}, 0);
            doomed->destroy();
            transaction.commit();
            EXPECT_EQ(namesOf(box.collection(kind.feature)), std::vector<std::u16string>{u"kept"}) << kind.what;
        }
        EXPECT_EQ(Model::Impl::getLiveElementImplCount(), live + 1) << kind.what;
        model->undo();
        EXPECT_EQ(namesOf(box.collection(kind.feature)).size(), 2u) << kind.what;
        model->redo();
        model->clearUndoHistory();
        EXPECT_EQ(Model::Impl::getLiveElementImplCount(), live) << kind.what;
    }
}

// The changed bit of a collection is cleared when it was empty before and after, or held exactly
// one entry before and after and it is the same (under the same key for a map); larger
// collections stay changed. A change set left with no changed bit leaves no undo step. A pending
// proxy that came counts as a change.
TEST(UndoRecords, ChangedBitsOfCollectionsFollowTheSingleEntryRule) {
    struct Case {
        char const* what;
        std::function<void(Box const&, std::vector<Item> const&)> before;
        std::function<void(Box const&, std::vector<Item> const&)> change;
        bool staysChanged;
    };
    auto add = [](BoxFeature f, std::size_t i) {
        return [f, i](Box const& b, std::vector<Item> const& items) { b.collection(f).getGenericInterface()->genericAdd(items[i]); };
    };
    auto remove = [](BoxFeature f, std::size_t i) {
        return [f, i](Box const& b, std::vector<Item> const& items) { b.collection(f).getGenericInterface()->genericRemove(items[i]); };
    };
    auto both = [](auto first, auto second) {
        return [first, second](Box const& b, std::vector<Item> const& items) {
            first(b, items);
            second(b, items);
        };
    };
    auto nothing = [](Box const&, std::vector<Item> const&) {};
    std::vector<Case> const cases = {
        {"map: in and out", nothing, both(add(INDEX, 0), remove(INDEX, 0)), false},
        {"map: one entry out and back", add(INDEX, 0), both(remove(INDEX, 0), add(INDEX, 0)), false},
        {"map: one entry for another", add(INDEX, 0), both(remove(INDEX, 0), add(INDEX, 1)), true},
        {"map: two entries out and back", both(add(INDEX, 0), add(INDEX, 1)),
         both(remove(INDEX, 0), add(INDEX, 0)), true},
        {"sequence: one element out and back", add(SOURCES, 0), both(remove(SOURCES, 0), add(SOURCES, 0)), false},
        {"sequence: two elements out and back", both(add(SOURCES, 0), add(SOURCES, 1)),
         both(remove(SOURCES, 1), add(SOURCES, 1)), true},
        {"set: one element out and back", add(TAGS, 0), both(remove(TAGS, 0), add(TAGS, 0)), false},
        {"set: in and out", nothing, both(add(TAGS, 1), remove(TAGS, 1)), false},
        {"map: a pending proxy came", nothing,
         [](Box const& b, std::vector<Item> const& items) { b.index().insert(makeProxy(b.getImpl()->getModel(), items[2]), qm::zero::THROW_ON_COLLISION); },
         true},
    };
    for (Case const& c : cases) {
        Model model = Model::create(u"rule");
        Model elsewhere = Model::create(u"elsewhere");
        Box box = Box::create(model);
        std::vector<Item> items = {Item::create(model, u"a"), Item::create(model, u"b"), Item::create(elsewhere, u"p")};
        c.before(box, items);
        model->clearUndoHistory();
        std::vector<std::vector<ModelElement>> before;
        for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
            before.push_back(box.collection(static_cast<BoxFeature>(f)).getAllValuesAndProxies());
        }
        {
            Transaction transaction = model->beginTransaction();
            c.change(box, items);
            transaction.commit();
        }
        EXPECT_EQ(model->canUndo(), c.staysChanged) << c.what;
        if (model->canUndo()) {
            model->undo();
        }
        for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
            EXPECT_EQ(box.collection(static_cast<BoxFeature>(f)).getAllValuesAndProxies(), before[f - ITEMS]) << c.what;
        }
    }
}

} // namespace
} // namespace coltest
