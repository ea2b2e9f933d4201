// The framework's undo, rollback and redo with the system's element collections (keyed maps, a
// multimap, sequences with and without opposite, containments, an unordered set): a seeded random
// history, undone and redone completely; failed calls doom their transaction and leave nothing.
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

std::string idOf(ModelElement const& e) { return e.getImpl() ? boost::uuids::to_string(e->getUUID()) : "-"; }

using State = std::map<std::string, std::vector<std::string>>;

State snapshot(Model const& model)
{
    State state;
    for (ModelElement const& e : model->getElements()) {
        std::vector<std::string> row;
        if (Box box = Box(dynamic_cast<Box::Impl*>(e.getImpl())); box.getImpl()) {
            for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
                std::vector<std::string> ids;
                for (ModelElement const& held : box.collection(static_cast<BoxFeature>(f)).getAllValuesAndProxies()) {
                    ids.push_back(idOf(held));
                }
                if (f == TAGS) {
                    std::sort(ids.begin(), ids.end());
                }
                row.push_back("|");
                row.insert(row.end(), ids.begin(), ids.end());
            }
        } else if (auto* item = dynamic_cast<Item::Impl*>(e.getImpl())) {
            row.push_back(std::string(item->getName().begin(), item->getName().end()));
            row.push_back(idOf(e->container()));
            row.push_back(e->containmentFeature().getImpl() ? std::string(e->containmentFeature()->getName().begin(),
                                                                          e->containmentFeature()->getName().end())
                                                            : "-");
            row.push_back(idOf(item->holder()));
            row.push_back(idOf(item->indexedBy()));
        }
        state[idOf(e)] = row;
    }
    return state;
}

struct History {
    Model model = Model::create(u"collections");
    std::mt19937 rng;
    explicit History(unsigned seed) : rng(seed) {}
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    template <class F> std::vector<ModelElement> all(F accept)
    {
        std::vector<ModelElement> out;
        for (ModelElement const& e : model->getElements()) {
            if (accept(e.getImpl())) {
                out.push_back(e);
            }
        }
        std::sort(out.begin(), out.end(), [](auto const& a, auto const& b) { return a->getUUID() < b->getUUID(); });
        return out;
    }

    // One step; a refused step raises, which the caller counts.
    void step()
    {
        auto boxes = all([](auto* p) { return dynamic_cast<Box::Impl*>(p) != nullptr; });
        auto items = all([](auto* p) { return dynamic_cast<Item::Impl*>(p) != nullptr; });
        std::u16string const names[] = {u"n1", u"n2", u"n3", u"n4", u"n5"};
        switch (pick(8)) {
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
        }
    }
};

} // namespace

class CollectionRoundTrip : public ::testing::TestWithParam<unsigned> {};

TEST_P(CollectionRoundTrip, UndoAllThenRedoAll)
{
    History h(GetParam());
    for (int i = 0; i < 30; ++i) {
        try {
            h.step();
        } catch (std::exception const&) {
        }
    }
    h.model->clearUndoHistory();
    State const start = snapshot(h.model);
    int refused = 0, aborted = 0;
    for (int t = 0; t < 150; ++t) {
        State const before = snapshot(h.model);
        Transaction transaction = h.model->beginTransaction(false);
        int const steps = 1 + static_cast<int>(h.pick(4));
        for (int s = 0; s < steps; ++s) {
            try {
                h.step();
            } catch (std::exception const&) {
                ++refused;
            }
        }
        if (h.pick(6) == 0) {
            transaction.rollBack();
            ASSERT_EQ(snapshot(h.model), before) << "rolled back transaction " << t;
            continue;
        }
        try {
            transaction.commit();
        } catch (qm::zero::TransactionAborted const&) {
            ++aborted;
            ASSERT_EQ(snapshot(h.model), before) << "aborted transaction " << t;
        }
    }
    State const end = snapshot(h.model);
    EXPECT_NE(end, start) << "the history changed something";
    EXPECT_GT(refused, 0) << "some steps were refused";
    EXPECT_GT(aborted, 0) << "some transactions were doomed by a failure inside a bracket";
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

INSTANTIATE_TEST_SUITE_P(Seeds, CollectionRoundTrip, ::testing::Values(3u, 11u, 99u, 512u));

namespace {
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
Value elementList(std::vector<ModelElement> elements)
{
    qm::zero::ValueMeta meta(Item::metaClass(), qm::zero::ValueMeta::SEQUENCE);
    meta.setUnmanaged();
    return Value(meta, new std::vector<ModelElement>(std::move(elements)),
                 [](void* p) { delete static_cast<std::vector<ModelElement>*>(p); },
                 [](void* p) -> void* { return new std::vector<ModelElement>(*static_cast<std::vector<ModelElement>*>(p)); },
                 nullptr, &extractHandles);
}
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

    box->setPropertyValue(links, elementList({c, b}), ModelElement::Impl::PUBLIC_ACCESS);
    EXPECT_EQ(idsOf(box.links()), (std::vector<std::string>{idOf(c), idOf(b)}));
    EXPECT_EQ(c.holder().getImpl(), box.getImpl());
    EXPECT_FALSE(a.holder().getImpl()) << "the element that left lost its far end";
    model->undo();
    EXPECT_EQ(idsOf(box.links()), before);
    EXPECT_EQ(a.holder().getImpl(), box.getImpl());

    // A foreign-class element is refused by the view after the clear: nothing of the call stays.
    Stranger stranger = Stranger::create(model);
    EXPECT_THROW(box->setPropertyValue(links, elementList({c, stranger}), ModelElement::Impl::PUBLIC_ACCESS),
                 std::exception);
    EXPECT_EQ(idsOf(box.links()), before);
    EXPECT_EQ(a.holder().getImpl(), box.getImpl());
    EXPECT_FALSE(c.holder().getImpl());
}
