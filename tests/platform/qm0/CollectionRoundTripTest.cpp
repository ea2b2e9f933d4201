// The framework's undo, rollback and redo with the system's element collections (keyed maps, a
// multimap, sequences with and without opposite, containments, an unordered set): a seeded random
// history, undone and redone completely; failed calls doom their transaction and leave nothing.
#include "Soak.hpp"
#include "coltest/ColTest.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace coltest;
using qm::zero::Transaction;
using qm::zero::Value;

namespace {

// An empty handle shows as "-", so having no container or no holder is a value that snapshots can
// compare.
std::string idOf(ModelElement const& e) { return e.getImpl() ? boost::uuids::to_string(e->getUUID()) : "-"; }

using State = std::map<std::string, std::vector<std::string>>;

// What a collection holds, proxies included, without resolving anything. The unordered parts (the
// set, the proxy tables of keyed collections) are sorted. A proxy in a sequence shows as the
// element it stands for unless `exact`: reading a slot resolves it in place, which is no change.
std::vector<std::string> contentsOf(qm::zero::ReferenceCollection const& collection, BoxFeature f, bool exact = false)
{
    // In these four kinds the position of a proxy carries no meaning, so proxies are gathered
    // apart and listed after the elements.
    bool const ordered = f != TAGS && f != ITEMS && f != CROWD && f != INDEX;
    std::vector<std::string> ids, proxies;
    for (ModelElement const& held : collection.getAllValuesAndProxies()) {
        // For a sequence holding a and then a proxy p the result is a, p, or a, ~p with `exact`.
        // In a keyed collection or the set the proxy goes to the second list as ~p in either mode.
        bool const proxy = held->isProxy();
        (proxy && !ordered ? proxies : ids).push_back((proxy && (exact || !ordered) ? "~" : "") + idOf(held));
    }
    // The elements of the other kinds stay as they were read, so a keyed collection that came back
    // from an undo in a different order would show as a difference.
    if (f == TAGS) {
        std::sort(ids.begin(), ids.end());
    }
    std::sort(proxies.begin(), proxies.end());
    ids.insert(ids.end(), proxies.begin(), proxies.end());
    return ids;
}

// Maps the UUID of each element in the model to a row of text describing its state. Two snapshots
// are equal when the same elements exist with the same contents and far ends. An element that is
// neither a Box nor an Item gets an empty row, so its mere presence still counts.
State snapshot(Model const& model)
{
    State state;
    for (ModelElement const& e : model->getElements()) {
        std::vector<std::string> row;
        // The cast gives null for another class, and the handle around it then fails the test in
        // the condition.
        if (Box box = Box(dynamic_cast<Box::Impl*>(e.getImpl())); box.getImpl()) {
            for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
                std::vector<std::string> const ids = contentsOf(box.collection(static_cast<BoxFeature>(f)), static_cast<BoxFeature>(f));
                // Marks where one feature ends and the next begins; without it, an element moving
                // from the end of one to the start of the next would leave the row unchanged.
                row.push_back("|");
                row.insert(row.end(), ids.begin(), ids.end());
            }
        } else if (auto* item = dynamic_cast<Item::Impl*>(e.getImpl())) {
            // Narrows the name unit by unit, which is enough for the plain ASCII names used here.
            row.push_back(std::string(item->getName().begin(), item->getName().end()));
            row.push_back(idOf(e->container()));
            row.push_back(e->containmentFeature().getImpl() ? std::string(e->containmentFeature()->getName().begin(),
                                                                          e->containmentFeature()->getName().end())
                                                            : "-");
            // The far ends are recorded from the item's side too, so a collection and its opposite
            // that disagree after an undo are noticed.
            row.push_back(idOf(item->holder()));
            row.push_back(idOf(item->indexedBy()));
        }
        state[idOf(e)] = row;
    }
    return state;
}

// A source of random steps on one model. All choices draw from the one generator, so adding or
// removing a draw changes everything that follows for a given seed.
struct History {
    Model model = Model::create(u"collections");
    // Targets of proxies into another model.
    Model elsewhere = Model::create(u"elsewhere");
    std::vector<Item> remote;
    // Resolution is no change: undo leaves a resolved proxy resolved, so only histories that
    // compare records with exact snapshots resolve.
    bool resolves = false;
    std::mt19937 rng;
    explicit History(unsigned seed) : rng(seed)
    {
        // The name n1 is also among those given to local items, so a proxy and a local element can
        // meet under the same key.
        for (char16_t const* name : {u"r1", u"r2", u"n1"}) {
            remote.push_back(Item::create(elsewhere, name));
        }
    }
    // Returns a number from 0 to n - 1. It must not be called with 0, since n - 1 would wrap
    // around to the largest value; callers test for emptiness first or pass a size plus one.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    template <class F> std::vector<ModelElement> all(F accept)
    {
        std::vector<ModelElement> out;
        for (ModelElement const& e : model->getElements()) {
            if (accept(e.getImpl())) {
                out.push_back(e);
            }
        }
        // Sorted, so that a picked index does not depend on the order in which the model happens
        // to list its elements.
        std::sort(out.begin(), out.end(), [](auto const& a, auto const& b) { return a->getUUID() < b->getUUID(); });
        return out;
    }

    // One step; a refused step raises, which the caller counts.
    void step()
    {
        // Gathered anew for every step, because earlier steps, rollbacks and undos make elements
        // come and go.
        auto boxes = all([](auto* p) { return dynamic_cast<Box::Impl*>(p) != nullptr; });
        auto items = all([](auto* p) { return dynamic_cast<Item::Impl*>(p) != nullptr; });
        std::u16string const names[] = {u"n1", u"n2", u"n3", u"n4", u"n5"};
        auto randomBox = [&] { return Box(static_cast<Box::Impl*>(boxes[pick(boxes.size())].getImpl())); };
        // Relies on the collection features being numbered without gaps from ITEMS up to
        // BOX_FEATURES - 1.
        auto randomFeature = [&] { return static_cast<BoxFeature>(ITEMS + pick(BOX_FEATURES - ITEMS)); };
        switch (pick(13)) {
        case 0:
            // Few boxes, so that names collide in their keyed collections.
            if (boxes.size() < 3) {
                Box::create(model);
            } else {
                Item::create(model, names[pick(5)]);
            }
            break;
        case 1: pick(2) ? (void)Item::create(model, names[pick(5)]) : (void)SubItem::create(model, names[pick(5)]); break;
        case 2:
        case 3:
            if (!boxes.empty() && !items.empty()) {
                if (pick(6) == 0) {
                    Item::failNextInverseAdd(); // a failure inside the change bracket
                }
                Box box(static_cast<Box::Impl*>(boxes[pick(boxes.size())].getImpl()));
                auto feature = static_cast<BoxFeature>(ITEMS + pick(BOX_FEATURES - ITEMS));
                // The feature is drawn without regard to what it holds already, so an add may be
                // refused; the exception then leaves step().
                box.collection(feature).getGenericInterface()->genericAdd(items[pick(items.size())]);
            }
            break;
        case 4:
            if (!boxes.empty() && !items.empty()) {
                Box box(static_cast<Box::Impl*>(boxes[pick(boxes.size())].getImpl()));
                auto feature = static_cast<BoxFeature>(ITEMS + pick(BOX_FEATURES - ITEMS));
                box.collection(feature).getGenericInterface()->genericRemove(items[pick(items.size())]);
            }
            break;
        case 5:
            if (!items.empty()) {
                Item(static_cast<Item::Impl*>(items[pick(items.size())].getImpl())).setName(names[pick(5)]);
            }
            break;
        case 6:
            if (!boxes.empty()) {
                Box box(static_cast<Box::Impl*>(boxes[pick(boxes.size())].getImpl()));
                auto feature = static_cast<BoxFeature>(ITEMS + pick(BOX_FEATURES - ITEMS));
                // Clearing happens in one of three draws, otherwise the collections would seldom
                // fill up.
                if (pick(3) == 0) {
                    box.collection(feature).getGenericInterface()->genericClear();
                }
            }
            break;
        case 7:
            if (!items.empty() && pick(3) == 0) {
                items[pick(items.size())]->destroy();
            }
            break;
        case 8:
            // Positions of a sequence.
            if (!boxes.empty() && !items.empty()) {
                // The cast below is unchecked: LINKS and the three features numbered after it all
                // have to be sequences.
                BoxFeature const f = static_cast<BoxFeature>(LINKS + pick(4));
                auto& view = static_cast<qm::zero::GenericSequenceInterface&>(*randomBox().collection(f).getGenericInterface());
                unsigned long const size = view.genericSize();
                ModelElement const item = items[pick(items.size())];
                switch (pick(4)) {
                // Inserting may also append, so the position runs from 0 to size, and an empty
                // sequence allows position 0. The other three calls need an existing slot, from 0
                // to size - 1, and are skipped when there is none.
                case 0: view.genericInsert(item, static_cast<unsigned long>(pick(size + 1))); break;
                case 1: if (size > 0) view.genericReplace(item, static_cast<unsigned long>(pick(size))); break;
                case 2: if (size > 0) view.genericRemoveAt(static_cast<unsigned long>(pick(size))); break;
                default: if (size > 0) view.genericEnsureAt(item, static_cast<unsigned long>(pick(size))); break;
                }
            }
            break;
        case 9:
            // Proxies come into any kind and may resolve later.
            if (!boxes.empty()) {
                Box box = randomBox();
                BoxFeature const f = randomFeature();
                if (pick(3) == 0) {
                    if (resolves) {
                        box.collection(f).resolveAll();
                    }
                } else {
                    // The proxy stands for an element of the other model, which stays in place as
                    // long as the history does.
                    box.collection(f).getGenericInterface()->genericAdd(makeProxy(model, remote[pick(remote.size())]));
                }
            }
            break;
        case 10:
            // Ranges.
            if (!boxes.empty()) {
                Box box = randomBox();
                if (pick(2) == 0) {
                    auto& map = box.items();
                    std::size_t const n = map.size();
                    auto first = map.begin();
                    // Draws a half-open range. With four entries and first at position 1, three
                    // remain up to the end, so last moves on by 0 to 3. An empty range and the
                    // whole map can both occur.
                    std::advance(first, static_cast<std::ptrdiff_t>(pick(n + 1)));
                    auto last = first;
                    std::advance(last, static_cast<std::ptrdiff_t>(pick(static_cast<std::size_t>(std::distance(first, map.end())) + 1)));
                    map.erase(first, last);
                } else {
                    auto& sequence = box.links();
                    std::size_t const n = sequence.size();
                    // The same for positions: with n = 4 and from = 3 the end is 3 or 4, so it
                    // cannot run past the sequence.
                    std::size_t const from = pick(n + 1);
                    sequence.erase(sequence.begin() + static_cast<std::ptrdiff_t>(from),
                                   sequence.begin() + static_cast<std::ptrdiff_t>(from + pick(n - from + 1)));
                }
            }
            break;
        case 11:
            // A keyed entry taken over by another element.
            if (!boxes.empty() && !items.empty()) {
                Item const item(static_cast<Item::Impl*>(items[pick(items.size())].getImpl()));
                (pick(2) ? randomBox().items() : randomBox().index()).insert(item, qm::zero::CollisionResolution::REPLACE_EXISTING);
            }
            break;
        case 12:
            // Whole contents: the unannounced clear, or a copy of another box's feature.
            if (!boxes.empty() && pick(3) == 0) {
                BoxFeature const f = randomFeature();
                if (pick(2) == 0) {
                    randomBox().collection(f).getGenericInterface()->genericBasicClear();
                } else {
                    Box from = randomBox();
                    // Target and source use the same feature f, so both are the same kind of
                    // collection. The boxes are drawn separately and may coincide, which makes it
                    // a copy of a collection onto itself.
                    randomBox()->_basicCopyValues(&randomBox().collection(f), &from.collection(f));
                }
            }
            break;
        }
    }
};

} // namespace

class CollectionRoundTrip : public ::testing::TestWithParam<unsigned> {};

// Builds a random starting state, runs a series of transactions over it, then undoes everything
// and redoes everything. Snapshots are compared at both ends and after each transaction that was
// rolled back or aborted.
TEST_P(CollectionRoundTrip, UndoAllThenRedoAll)
{
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    History h(GetParam());
    // Fills the model before recording starts. Steps that are refused do not matter here and are
    // not counted.
    for (int i = 0; i < 30; ++i) {
        try {
            h.step();
        } catch (std::exception const&) {
        }
    }
    // Without this, undoing everything would go past `start`, back through the steps that filled
    // the model.
    h.model->clearUndoHistory();
    State const start = snapshot(h.model);
    int refused = 0, aborted = 0;
    int const transactions = soak::steps(150);
    for (int t = 0; t < transactions; ++t) {
        State const before = snapshot(h.model);
        Transaction transaction = h.model->beginTransaction(false);
        int const steps = 1 + static_cast<int>(h.pick(4));
        for (int s = 0; s < steps; ++s) {
            try {
                h.step();
            } catch (std::exception const&) {
                // A refused step does not end the transaction. The remaining steps still run, and
                // the commit below decides whether the whole can stand.
                ++refused;
            }
        }
        // One transaction in six is rolled back on purpose, whether or not a step in it was
        // refused.
        if (h.pick(6) == 0) {
            transaction.rollBack();
            ASSERT_EQ(snapshot(h.model), before) << "rolled back transaction " << t;
            continue;
        }
        try {
            transaction.commit();
        } catch (qm::zero::TransactionAborted const&) {
            ++aborted;
            // An aborted commit has to restore the state by itself; no rollback is called here.
            ASSERT_EQ(snapshot(h.model), before) << "aborted transaction " << t;
        }
    }
    State const end = snapshot(h.model);
    EXPECT_NE(end, start) << "the history changed something";
    // These two checks keep the test from passing idly: a seed that never provoked a refusal or an
    // abort would leave those paths untried.
    EXPECT_GT(refused, 0) << "some steps were refused";
    EXPECT_GT(aborted, 0) << "some transactions were doomed by a failure inside a bracket";
    // Transactions that were rolled back or aborted must have left no undo entry, or the walk back
    // would not end at `start`.
    while (h.model->canUndo()) {
        h.model->undo();
    }
    EXPECT_EQ(snapshot(h.model), start);
    while (h.model->canRedo()) {
        h.model->redo();
    }
    EXPECT_EQ(snapshot(h.model), end);
    RecordProperty("refused", refused);
    RecordProperty("aborted", aborted);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollectionRoundTrip, ::testing::ValuesIn(soak::seeds({3u, 11u, 99u, 512u})));

namespace {
// Splits a list value into one value per element. Each result owns its own heap copy of the
// handle, with functions to delete and to copy it. The payload cast is unchecked, so this fits
// values made by elementList alone.
std::vector<Value> extractHandles(Value const& v)
{
    std::vector<Value> out;
    for (ModelElement const& e : *static_cast<std::vector<ModelElement>*>(v.getPayload())) {
        out.emplace_back(qm::zero::ValueMeta(e->getMetaClass()), new ModelElement(e),
                         [](void* p) { delete static_cast<ModelElement*>(p); },
                         [](void* p) -> void* { return new ModelElement(*static_cast<ModelElement*>(p)); });
    }
    return out;
}
// Packs the handles into a single sequence value that owns its vector. The declared type is Item
// whatever the elements really are, which lets the test below put a Stranger into the list.
Value elementList(std::vector<ModelElement> elements)
{
    qm::zero::ValueMeta meta(Item::metaClass(), qm::zero::ValueMeta::SEQUENCE);
    meta.setUnmanaged();
    return Value(meta, new std::vector<ModelElement>(std::move(elements)),
                 [](void* p) { delete static_cast<std::vector<ModelElement>*>(p); },
                 [](void* p) -> void* { return new std::vector<ModelElement>(*static_cast<std::vector<ModelElement>*>(p)); },
                 nullptr, &extractHandles);
}
// Keeps the collection's own order, so comparing two results also compares positions.
std::vector<std::string> idsOf(qm::zero::ReferenceCollection const& c)
{
    std::vector<std::string> ids;
    for (ModelElement const& e : c.getAllValues()) {
        ids.push_back(idOf(e));
    }
    return ids;
}
} // namespace

// A collection feature handed to the framework's reflective setter is refilled in one change: the
// elements in order, with their far ends; a refused element leaves the old contents.
TEST(FrameworkSetter, RefillsACollectionFeatureAtomically)
{
    Model model = Model::create(u"setter");
    Box box = Box::create(model);
    Item a = Item::create(model, u"a"), b = Item::create(model, u"b"), c = Item::create(model, u"c");
    box.links().push_back(a);
    meta::Property const& links = Metamodel::get().of(LINKS);
    std::vector<std::string> const before = idsOf(box.links());

    // The list has c before b, the reverse of their creation, so a setter that lost the given
    // order would be noticed.
    box->setPropertyValue(links, elementList({c, b}), ModelElement::Impl::PUBLIC_ACCESS);
    EXPECT_EQ(idsOf(box.links()), (std::vector<std::string>{idOf(c), idOf(b)}));
    EXPECT_EQ(c.holder().getImpl(), box.getImpl());
    EXPECT_FALSE(a.holder().getImpl()) << "the element that left lost its far end";
    // One undo brings back both the old contents and the far end of a, which shows that the clear
    // and the adds form one change.
    model->undo();
    EXPECT_EQ(idsOf(box.links()), before);
    EXPECT_EQ(a.holder().getImpl(), box.getImpl());

    // A foreign-class element is refused by the view after the clear: nothing of the call stays.
    Stranger stranger = Stranger::create(model);
    EXPECT_THROW(box->setPropertyValue(links, elementList({c, stranger}), ModelElement::Impl::PUBLIC_ACCESS),
                 std::exception);
    EXPECT_EQ(idsOf(box.links()), before);
    EXPECT_EQ(a.holder().getImpl(), box.getImpl());
    // c stands before the stranger in the list, so it could be added before the refusal; its far
    // end must then be taken back as well.
    EXPECT_FALSE(c.holder().getImpl());
}

// Undo records of collection features, read while the history goes on: every record, whenever it
// is read (in or after its transaction, after later transactions, rollbacks, undos and redos, and
// after its box is gone), shows the collection as it was when the record was saved.
class SavedOldValues : public ::testing::TestWithParam<unsigned> {};

TEST_P(SavedOldValues, MatchTheCollectionAtTheSave)
{
    // One undo record with the contents its collection had when the record was made. The expected
    // text is a plain copy, so later changes to the box cannot affect it.
    struct Saved {
        Box box;
        BoxFeature feature;
        std::unique_ptr<ModelElement::Impl::Storage> storage;
        std::vector<std::string> expected;
    };
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    History h(GetParam());
    // Allowed here because each record is compared with an exact listing from the moment of its
    // saving, not with a state reached by undo.
    h.resolves = true;
    std::vector<Saved> saved;
    auto oldValue = [](Saved const& s) {
        // The value has to stay alive while its collection is read, and proxies are left
        // unresolved so that reading does not alter what is being checked.
        Value const old = s.storage->getOldValue(Metamodel::get().of(s.feature), ModelElement::Impl::NO_PROXY_RESOLVE);
        return contentsOf(*static_cast<qm::zero::ReferenceCollection*>(old.getCollection()), s.feature, true);
    };
    auto checkAll = [&](char const* when, int t) {
        for (Saved const& s : saved) {
            // A fatal assertion leaves this lambda alone, so the rounds go on after a mismatch.
            ASSERT_EQ(oldValue(s), s.expected) << when << " " << t;
        }
    };
    auto save = [&] {
        auto boxes = h.all([](auto* p) { return dynamic_cast<Box::Impl*>(p) != nullptr; });
        if (boxes.empty()) {
            return;
        }
        Box box(static_cast<Box::Impl*>(boxes[h.pick(boxes.size())].getImpl()));
        auto const f = static_cast<BoxFeature>(ITEMS + h.pick(BOX_FEATURES - ITEMS));
        // The expected contents are listed before copyValue runs, so they come from the live
        // collection and not from the record.
        Saved s{box, f, std::unique_ptr<ModelElement::Impl::Storage>(box->createStorage()), contentsOf(box.collection(f), f, true)};
        box->copyValue(s.storage.get(), f);
        s.storage->setChanged(f);
        // Read at once or only later: both paths of the copy are taken.
        if (h.pick(2) == 0) {
            EXPECT_EQ(oldValue(s), s.expected);
        }
        saved.push_back(std::move(s));
    };
    int const rounds = soak::steps(200);
    for (int t = 0; t < rounds; ++t) {
        switch (h.pick(6)) {
        case 0:
            h.model->undo();
            break;
        case 1:
            h.model->redo();
            break;
        case 2:
            if (!saved.empty() && h.pick(2) == 0) {
                // Records are dropped from anywhere in the list, so those that remain must not
                // depend on the one that went.
                saved.erase(saved.begin() + static_cast<std::ptrdiff_t>(h.pick(saved.size())));
            }
            save();
            break;
        // Three of the six draws end up here, so about half of the rounds change the model through
        // a transaction.
        default: {
            Transaction transaction = h.model->beginTransaction(false);
            int const steps = 1 + static_cast<int>(h.pick(4));
            for (int step = 0; step < steps; ++step) {
                try {
                    h.step();
                } catch (std::exception const&) {
                }
                // Saves in the middle of an open transaction; later steps, a rollback or an abort
                // may then change the collection under the record.
                if (h.pick(5) == 0) {
                    save();
                }
            }
            if (h.pick(5) == 0) {
                transaction.rollBack();
            } else {
                try {
                    // An abort is as welcome as a commit here, since the records have to hold
                    // their contents either way.
                    transaction.commit();
                } catch (qm::zero::TransactionAborted const&) {
                }
            }
        }
        }
        // Rereads all the records after every round, so one that was right when first read must
        // also stay right later.
        checkAll("step", t);
    }
    // With no record saved, the checks above would have compared nothing.
    ASSERT_FALSE(saved.empty());
    // The boxes go while their records stay: each record makes its copy first.
    std::vector<Saved> kept;
    for (Saved& s : saved) {
        // Each record is moved over with an empty box handle, so that the test itself no longer
        // holds on to the boxes. The feature and the expected contents are still needed for the
        // last check.
        kept.push_back(Saved{Box(), s.feature, std::move(s.storage), s.expected});
    }
    saved.clear();
    h.model->close();
    // Gives up the test's own handle as well. The model that the proxies point into is left open.
    h.model = Model();
    // checkAll reads `saved` by reference, so the records have to be back in that variable before
    // the final check.
    saved = std::move(kept);
    checkAll("after the model", 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SavedOldValues, ::testing::ValuesIn(soak::seeds({1u, 7u, 42u, 2027u, 31337u})));
