// A seeded random history of creates, sets, moves, renames and destroys in many transactions:
// undoing all of it gives the start again, redoing all of it the end; rolled-back transactions
// leave no trace.
#include "Soak.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace qm0test;

namespace {

// Drives a model through random edits drawn from one seeded generator and compares text snapshots
// of it. The test loop and step() share that generator, which settles the kind of edit, its
// operands, the length of a transaction and whether it rolls back. The order matters: the model is
// populated, its history cleared, the start snapshot taken, and then the transactions run before
// the undo and redo passes. The live element count is read before the model exists and again once
// the History is gone.
struct History {
    Model model = Model::create(u"history");
    std::mt19937 rng;

    explicit History(unsigned seed) : rng(seed) {}

    // The distribution includes both ends, hence n - 1. n must be at least 1, since 0 would wrap
    // to the largest std::size_t; callers test for an empty list first.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    template <class H> std::vector<H> all()
    {
        std::vector<H> out;
        for (ModelElement const& e : model->getElements()) {
            if (H h = H::from(e)) {
                out.push_back(h);
            }
        }
        // Sorting by UUID keeps an index drawn by pick() independent of the order in which
        // getElements() lists them.
        std::sort(out.begin(), out.end(), [](H const& a, H const& b) { return a->getUUID() < b->getUUID(); });
        return out;
    }

    void step()
    {
        // Gathered anew at each step, because an earlier step or a rollback may have killed
        // elements.
        std::vector<Item> items = all<Item>();
        std::vector<Folder> folders = all<Folder>();
        // With no candidates this answers an empty handle, which the cases below test, so a step
        // may change nothing.
        auto anyItem = [&] { return items.empty() ? Item() : items[pick(items.size())]; };
        auto anyFolder = [&] { return folders.empty() ? Folder() : folders[pick(folders.size())]; };
        std::u16string const names[] = {u"a", u"b", u"c", u"d"};
        switch (pick(12)) {
        case 0: Folder::create(model)->setTitle(names[pick(4)]); break;
        case 1: {
            Item item = pick(2) ? Item::create(model) : Item(SpecialItem::create(model));
            item->setName(names[pick(4)]);
            if (Folder f = anyFolder()) {
                f->getChildren().push_back(item);
            }
            break;
        }
        case 2: if (Item i = anyItem()) i->setName(names[pick(4)]); break;
        case 3: if (Item i = anyItem()) { i->setSize(static_cast<long>(pick(100))); i->setColour(static_cast<Colour>(pick(3))); } break;
        case 4: if (Item i = anyItem()) i->setLink(anyItem()); break;
        // With a single item p always equals i and nothing happens.
        case 5: if (Item i = anyItem()) { Item p = anyItem(); if (p != i) i->setPartner(p); } break;
        case 6: if (Item i = anyItem()) i->setOwner(anyFolder()); break;
        case 7: if (Folder f = anyFolder()) { if (Item i = anyItem()) f->getChildren().insert(0, i); } break;
        // Needs two children to reorder; with three the call is move(0, 2).
        case 8: if (Folder f = anyFolder()) { if (f->getChildren().size() > 1) f->getChildren().move(0, f->getChildren().size() - 1); } break;
        case 9: if (Folder f = anyFolder()) f->setPinned(anyItem()); break;
        case 10: if (Item i = anyItem()) i->destroy(); break;
        case 11: if (Folder f = anyFolder()) { if (pick(3) == 0) f->destroy(); else f->setTitle(names[pick(4)]); } break;
        }
    }
};

} // namespace

class RoundTrip : public ::testing::TestWithParam<unsigned> {};

TEST_P(RoundTrip, UndoAllThenRedoAll)
{
    MetaPackageQmtest::getInstance(); // meta objects live for the whole process
    int64_t const baseline = qm::zero::Model::Impl::getLiveElementImplCount();
    SCOPED_TRACE(soak::seedTrace(GetParam()));
    {
        History h(GetParam());
        for (int i = 0; i < 20; ++i) {
            h.step(); // a populated start
        }
        // Without this the undo loop would run past the start snapshot into the steps that
        // populated the model.
        h.model->clearUndoHistory();
        ModelState const start = snapshot(h.model);
        int committed = 0;
        int const transactions = soak::steps(60);
        for (int t = 0; t < transactions; ++t) {
            ModelState before = snapshot(h.model);
            Transaction transaction = h.model->beginTransaction(false);
            // pick(5) answers 0 to 4, so a transaction has 1 to 5 steps.
            int const steps = 1 + static_cast<int>(h.pick(5));
            for (int s = 0; s < steps; ++s) {
                h.step();
            }
            if (h.pick(5) == 0) {
                transaction.rollBack();
                ASSERT_EQ(snapshot(h.model), before) << "transaction " << t;
            } else {
                transaction.commit();
                ++committed;
            }
        }
        ModelState const end = snapshot(h.model);
        int undone = 0;
        while (h.model->canUndo()) {
            h.model->undo();
            ++undone;
        }
        // Not equality: a committed transaction whose steps changed nothing leaves no undo step.
        EXPECT_LE(undone, committed);
        EXPECT_EQ(snapshot(h.model), start);
        while (h.model->canRedo()) {
            h.model->redo();
        }
        EXPECT_EQ(snapshot(h.model), end);
        // And once more back, to be sure redo left a history undo can use.
        while (h.model->canUndo()) {
            h.model->undo();
        }
        EXPECT_EQ(snapshot(h.model), start);
    }
    // Checked outside the block, when the model handle in h is gone; the snapshots hold only
    // strings and plain values.
    EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline) << "everything freed with the model";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTrip, ::testing::ValuesIn(soak::seeds({1u, 7u, 42u, 2026u, 31337u})));
