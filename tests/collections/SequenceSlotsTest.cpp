// A sequence keeps its first slot in place and takes a heap buffer with the second: every way
// of going 0 -> 1 -> 2 -> 1 -> 0 elements must hold the right elements, count each handle once,
// allocate nothing below two elements, undo and redo back across the change of storage, and a
// growth whose allocation fails must leave the sequence and its undo history as they were.

#include "coltest/Testing.hpp"

#include "CountingHeap.hpp"

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <string>

namespace coltest {
namespace {

using qm::zero::Transaction;
using Slots = qm::zero::internal::SlotVector<Item>;
using Impls = std::vector<ModelElement::Impl*>;

// The two elements of every path, and what a slot vector holds written as their letters.
struct Pair {
    Model model = Model::create(u"slots");
    Item a = Item::create(model, u"a");
    Item b = Item::create(model, u"b");

    std::string letters(Slots const& slots) const {
        std::string held;
        for (Item const& slot : slots) {
            held += slot == a ? 'a' : slot == b ? 'b' : '?';
        }
        return held;
    }
    static Slots of(std::initializer_list<Item> items) {
        Slots slots;
        for (Item const& i : items) {
            slots.push_back(i);
        }
        return slots;
    }
};

struct SlotStep {
    char const* what;
    std::function<void(Slots&, Pair const&)> apply;
    char const* after;
};

// 0 -> 1
SlotStep const enterFirst[] = {
    {"push_back", [](Slots& s, Pair const& p) { s.push_back(p.a); }, "a"},
    {"insert at 0", [](Slots& s, Pair const& p) { s.insert(0, p.a); }, "a"},
    {"copy of one", [](Slots& s, Pair const& p) { s = Pair::of({p.a}); }, "a"},
    {"copy-assign of one", [](Slots& s, Pair const& p) { Slots const one = Pair::of({p.a}); s = one; }, "a"},
    {"swap with one", [](Slots& s, Pair const& p) { Slots one = Pair::of({p.a}); s.swap(one); }, "a"},
};
// 1 -> 2
SlotStep const enterSecond[] = {
    {"push_back", [](Slots& s, Pair const& p) { s.push_back(p.b); }, "ab"},
    {"insert at 0", [](Slots& s, Pair const& p) { s.insert(0, p.b); }, "ba"},
    {"insert at 1", [](Slots& s, Pair const& p) { s.insert(1, p.b); }, "ab"},
    {"push_back of its own slot", [](Slots& s, Pair const&) { s.push_back(s[0]); }, "aa"},
    {"insert of its own slot at 0", [](Slots& s, Pair const&) { s.insert(0, s[0]); }, "aa"},
    {"swap with two", [](Slots& s, Pair const& p) { Slots two = Pair::of({p.b, p.a}); s.swap(two); }, "ba"},
    {"move of two", [](Slots& s, Pair const& p) { Slots two = Pair::of({p.a, p.b}); s = std::move(two); }, "ab"},
};
// 2 -> 1
SlotStep const leaveSecond[] = {
    {"erase 0", [](Slots& s, Pair const&) { s.erase(std::size_t{0}); }, "1"},
    {"erase 1", [](Slots& s, Pair const&) { s.erase(std::size_t{1}); }, "0"},
    {"erase range [0, 1)", [](Slots& s, Pair const&) { s.erase(s.begin(), s.begin() + 1); }, "1"},
    {"erase range [1, 2)", [](Slots& s, Pair const&) { s.erase(s.begin() + 1, s.end()); }, "0"},
    {"copy-assign of one", [](Slots& s, Pair const&) { Slots const one = Pair::of({s[0]}); s = one; }, "0"},
};
// 1 -> 0
SlotStep const leaveFirst[] = {
    {"erase 0", [](Slots& s, Pair const&) { s.erase(std::size_t{0}); }, ""},
    {"erase range", [](Slots& s, Pair const&) { s.erase(s.begin(), s.end()); }, ""},
    {"clear", [](Slots& s, Pair const&) { s.clear(); }, ""},
    {"swap with empty", [](Slots& s, Pair const&) { Slots none; s.swap(none); }, ""},
    {"moved out", [](Slots& s, Pair const&) { Slots taken(std::move(s)); }, ""},
    {"move of empty", [](Slots& s, Pair const&) { s = Slots(); }, ""},
};

// Each handle in a slot counts once on its element, and nothing else the steps made is left.
void expectCounted(Slots const& slots, Pair const& p, std::int32_t baseA, std::int32_t baseB) {
    std::int32_t inA = 0;
    std::int32_t inB = 0;
    for (Item const& slot : slots) {
        inA += slot == p.a ? 1 : 0;
        inB += slot == p.b ? 1 : 0;
    }
    EXPECT_EQ(p.a->getRefCount(), baseA + inA);
    EXPECT_EQ(p.b->getRefCount(), baseB + inB);
}

// Every combination of the four steps: what is held after each, the reference counts, and no
// heap block while at most one element was ever held.
TEST(SequenceSlots, EveryStepOfZeroOneTwoOneZeroHoldsTheRightSlots) {
    for (SlotStep const& first : enterFirst) {
        for (SlotStep const& second : enterSecond) {
            for (SlotStep const& third : leaveSecond) {
                for (SlotStep const& fourth : leaveFirst) {
                    SCOPED_TRACE(std::string(first.what) + " / " + second.what + " / " + third.what + " / " + fourth.what);
                    Pair const p;
                    std::int32_t const baseA = p.a->getRefCount();
                    std::int32_t const baseB = p.b->getRefCount();
                    long long const heap = corvane::bench::liveHeapBytes();
                    Slots s;
                    EXPECT_EQ(s.capacity(), 1u);

                    first.apply(s, p);
                    EXPECT_EQ(p.letters(s), first.after);
                    EXPECT_EQ(s.data(), s.begin());
                    EXPECT_EQ(corvane::bench::liveHeapBytes(), heap) << "one element takes no block";
                    expectCounted(s, p, baseA, baseB);

                    second.apply(s, p);
                    std::string const two = p.letters(s);
                    EXPECT_EQ(two, second.after);
                    EXPECT_GE(s.capacity(), 2u);
                    EXPECT_GT(corvane::bench::liveHeapBytes(), heap);
                    expectCounted(s, p, baseA, baseB);

                    third.apply(s, p);
                    // "0" or "1": which of the two slots stays.
                    std::string const kept(1, two[static_cast<std::size_t>(third.after[0] - '0')]);
                    EXPECT_EQ(p.letters(s), kept);
                    expectCounted(s, p, baseA, baseB);

                    fourth.apply(s, p);
                    EXPECT_EQ(p.letters(s), fourth.after);
                    EXPECT_TRUE(s.empty());
                    expectCounted(s, p, baseA, baseB);
                    s = Slots();
                    EXPECT_EQ(corvane::bench::liveHeapBytes(), heap);
                }
            }
        }
    }
}

// Growth past one and past a buffer keeps the order, and reserve takes exactly what is asked.
TEST(SequenceSlots, GrowthAndReserveKeepTheOrder) {
    Model const model = Model::create(u"slots");
    std::vector<Item> items;
    for (int i = 0; i < 37; ++i) {
        items.push_back(Item::create(model, u"i" + std::u16string(1, static_cast<char16_t>(u'A' + i))));
    }
    struct Way {
        char const* what;
        std::size_t reserved;
        bool atFront;
    };
    for (Way const way : {Way{"appended", 0, false}, Way{"inserted at the front", 0, true}, Way{"reserved, appended", 40, false},
                          Way{"reserved one", 1, false}}) {
        SCOPED_TRACE(way.what);
        Slots s;
        s.reserve(way.reserved);
        EXPECT_EQ(s.capacity(), std::max<std::size_t>(1, way.reserved));
        Impls expected;
        for (Item const& i : items) {
            if (way.atFront) {
                s.insert(0, i);
                expected.insert(expected.begin(), i.getImpl());
            } else {
                s.push_back(i);
                expected.push_back(i.getImpl());
            }
            Impls held;
            for (Item const& slot : s) {
                held.push_back(slot.getImpl());
            }
            ASSERT_EQ(held, expected);
        }
        Slots const copy(s);
        EXPECT_EQ(copy.capacity(), copy.size());
        EXPECT_TRUE(std::equal(copy.begin(), copy.end(), s.begin(), s.end()));
    }
    Slots s;
    EXPECT_THROW(s.reserve(s.max_size() + 1), std::length_error);
    EXPECT_EQ(s.capacity(), 1u);
}

// --- the sequence of a box: every way it gains and loses its elements, under undo and redo ---

struct SequenceStep {
    char const* what;
    std::function<void(Box const&, Box::ItemSequence&, Item const&)> apply;
};

qm::zero::GenericSequenceInterface& genericOf(Box::ItemSequence& s) {
    return dynamic_cast<qm::zero::GenericSequenceInterface&>(*s.getGenericInterface());
}

// Each step enters or removes the given element.
std::vector<SequenceStep> const& enterings() {
    static std::vector<SequenceStep> const all = {
        {"push_back", [](Box const&, Box::ItemSequence& s, Item const& e) { s.push_back(e); }},
        {"insert at the front", [](Box const&, Box::ItemSequence& s, Item const& e) { s.insert(s.begin(), e); }},
        {"insert at the end", [](Box const&, Box::ItemSequence& s, Item const& e) { s.insert(s.end(), e); }},
        {"generic insert at 0", [](Box const&, Box::ItemSequence& s, Item const& e) { genericOf(s).genericInsert(e, 0); }},
        {"generic add", [](Box const&, Box::ItemSequence& s, Item const& e) { genericOf(s).genericAdd(e); }},
    };
    return all;
}

std::vector<SequenceStep> const& leavings() {
    auto at = [](Box::ItemSequence& s, Item const& e) {
        auto position = s.begin();
        while (position != s.end() && *position != e) {
            ++position;
        }
        return position;
    };
    static std::vector<SequenceStep> const all = {
        {"erase", [at](Box const&, Box::ItemSequence& s, Item const& e) { s.erase(at(s, e)); }},
        {"erase one as a range", [at](Box const&, Box::ItemSequence& s, Item const& e) {
             auto const position = at(s, e);
             s.erase(position, position + 1);
         }},
        {"generic remove", [](Box const&, Box::ItemSequence& s, Item const& e) { genericOf(s).genericRemove(e); }},
        {"generic remove at", [](Box const&, Box::ItemSequence& s, Item const& e) {
             genericOf(s).genericRemoveAt(static_cast<unsigned long>(genericOf(s).genericIndexOf(e)));
         }},
    };
    return all;
}

// The last element goes by these too: they replace the contents as a whole.
std::vector<SequenceStep> const& emptyings() {
    static std::vector<SequenceStep> const all = {
        {"erase all", [](Box const&, Box::ItemSequence& s, Item const&) { s.erase(s.begin(), s.end()); }},
        {"generic clear", [](Box const&, Box::ItemSequence& s, Item const&) { genericOf(s).genericClear(); }},
    };
    return all;
}

class SequenceSlotsTest : public BoxTest {
protected:
    Item a = item(u"a");
    Item b = item(u"b");

    Impls held(Box::ItemSequence const& s) const {
        Impls impls;
        for (ModelElement const& e : s.getAllValuesAndProxies()) {
            impls.push_back(e.getImpl());
        }
        return impls;
    }
};

// 0 -> 1 -> 2 -> 1 -> 0, each step a transaction of its own; undone step by step back to empty
// and redone to empty again, each state exact with its other ends. The same four steps in one
// transaction rolled back leave the empty sequence.
TEST_F(SequenceSlotsTest, UndoAndRedoCrossTheChangeOfStorage) {
    struct Path {
        std::string what;
        SequenceStep const* steps[4];
        bool secondGoesFirst;
    };
    std::vector<Path> paths;
    for (SequenceStep const& in : enterings()) {
        for (SequenceStep const& out : leavings()) {
            for (bool const secondGoesFirst : {false, true}) {
                paths.push_back({std::string(in.what) + " / " + out.what + (secondGoesFirst ? " (b first)" : " (a first)"),
                                 {&in, &in, &out, &out}, secondGoesFirst});
            }
        }
        for (SequenceStep const& whole : emptyings()) {
            paths.push_back({std::string(in.what) + " / " + whole.what, {&in, &in, &leavings()[0], &whole}, false});
        }
    }
    for (Path const& path : paths) {
        SCOPED_TRACE(path.what);
        Box const owner = Box::create(model);
        Box::ItemSequence& s = owner.links();
        model->clearUndoHistory();
        Item const gone = path.secondGoesFirst ? b : a;
        Item const kept = path.secondGoesFirst ? a : b;
        Item const order[4] = {a, b, gone, kept};

        std::vector<Impls> states{held(s)};
        for (int i = 0; i < 4; ++i) {
            Transaction transaction = model->beginTransaction();
            path.steps[i]->apply(owner, s, order[i]);
            transaction.commit();
            states.push_back(held(s));
        }
        ASSERT_EQ(states[2].size(), 2u);
        EXPECT_EQ(states[3], Impls{kept.getImpl()});
        EXPECT_TRUE(states[4].empty());
        ASSERT_EQ(model->getUndoDepth(), 4u);

        for (int i = 3; i >= 0; --i) {
            model->undo();
            EXPECT_EQ(held(s), states[static_cast<std::size_t>(i)]) << "undo to " << i;
            EXPECT_EQ(a.holder() == owner, s.contains(a));
            EXPECT_EQ(b.holder() == owner, s.contains(b));
        }
        for (int i = 1; i <= 4; ++i) {
            model->redo();
            EXPECT_EQ(held(s), states[static_cast<std::size_t>(i)]) << "redo to " << i;
            EXPECT_EQ(a.holder() == owner, s.contains(a));
            EXPECT_EQ(b.holder() == owner, s.contains(b));
        }

        withRolledBackTransaction(model, [&] {
            for (int i = 0; i < 4; ++i) {
                path.steps[i]->apply(owner, s, order[i]);
            }
        });
        EXPECT_TRUE(held(s).empty());
        EXPECT_FALSE(a.holder());
        EXPECT_FALSE(b.holder());
    }
}

// The basic operations and copies without bookkeeping, on the sequence without opposite: copied
// and cleared contents are swapped in whole and come back by undo.
TEST_F(SequenceSlotsTest, BasicChangesAndCopiesCrossTheChangeOfStorage) {
    struct Way {
        char const* what;
        std::function<void(Box::ItemSequence&, Box const&)> change;
    };
    Box const two = Box::create(model);
    two.sources().push_back(a);
    two.sources().push_back(b);
    Box const one = Box::create(model);
    one.sources().push_back(b);
    Box const none = Box::create(model);
    std::vector<Way> const ways = {
        {"basic add", [this](Box::ItemSequence& s, Box const&) { s.basicAdd(b); }},
        {"basic remove", [this](Box::ItemSequence& s, Box const&) { s.basicRemove(a); }},
        {"basic clear", [](Box::ItemSequence& s, Box const&) { s.basicClear(); }},
        {"copy of two", [](Box::ItemSequence& s, Box const& from) { s.basicCopyValues(from.sources()); }},
        {"copy of one", [](Box::ItemSequence& s, Box const& from) { s.basicCopyValues(from.sources()); }},
        {"copy of none", [](Box::ItemSequence& s, Box const& from) { s.basicCopyValues(from.sources()); }},
    };
    Box const sources[] = {two, two, two, two, one, none};
    for (std::size_t start = 0; start <= 2; ++start) {
        for (std::size_t w = 0; w < ways.size(); ++w) {
            SCOPED_TRACE(std::string(ways[w].what) + " from " + std::to_string(start));
            Box const owner = Box::create(model);
            Box::ItemSequence& s = owner.sources();
            Item const starting[2] = {a, b};
            for (std::size_t i = 0; i < start; ++i) {
                s.push_back(starting[i]);
            }
            model->clearUndoHistory();
            Impls const before = held(s);
            {
                Transaction transaction = model->beginTransaction();
                ways[w].change(s, sources[w]);
                transaction.commit();
            }
            Impls const after = held(s);
            if (model->getUndoDepth() == 0) {
                EXPECT_EQ(after, before);
                continue;
            }
            model->undo();
            EXPECT_EQ(held(s), before);
            model->redo();
            EXPECT_EQ(held(s), after);
            model->undo();
            EXPECT_EQ(held(s), before);
        }
    }
}

// Every allocation of the change to two elements fails in turn, the buffer of the second slot
// among them. The sequence keeps its one element, its other end and its undo history; then the
// change goes through.
TEST_F(SequenceSlotsTest, AFailedGrowthToTwoLeavesTheSequenceAndItsUndo) {
    for (SequenceStep const& in : enterings()) {
        SCOPED_TRACE(in.what);
        bool succeeded = false;
        for (long failing = 0; !succeeded && failing < 64; ++failing) {
            SCOPED_TRACE(failing);
            Box const owner = Box::create(model);
            Box::ItemSequence& s = owner.links();
            Item const first = item(u"first");
            Item const second = item(u"second");
            model->clearUndoHistory();
            s.push_back(first);
            ASSERT_EQ(model->getUndoDepth(), 1u);
            s.getGenericInterface();
            long long const heap = corvane::bench::liveHeapBytes();
            succeeded = corvane::bench::completesWhenAllocationFails(failing, [&] { in.apply(owner, s, second); });
            if (succeeded) {
                EXPECT_EQ(s.size(), 2u);
                EXPECT_EQ(second.holder(), owner);
                break;
            }
            EXPECT_EQ(held(s), Impls{first.getImpl()});
            EXPECT_FALSE(second.holder());
            EXPECT_EQ(first.holder(), owner);
            EXPECT_EQ(model->getUndoDepth(), 1u);
            EXPECT_FALSE(model->isTransactionOpen());
            // A failure after the growth rolls the element back out of the grown buffer, which
            // stays as a vector's capacity does; nothing else is left.
            long long const kept = s.elements().capacity() > 1 ? static_cast<long long>(malloc_usable_size(const_cast<Item*>(s.elements().data()))) : 0;
            EXPECT_EQ(corvane::bench::liveHeapBytes(), heap + kept);
            model->undo();
            EXPECT_TRUE(held(s).empty());
            EXPECT_FALSE(first.holder());
            model->redo();
            EXPECT_EQ(held(s), Impls{first.getImpl()});
            // The next try goes through.
            in.apply(owner, s, second);
            EXPECT_EQ(s.size(), 2u);
            EXPECT_EQ(second.holder(), owner);
        }
        EXPECT_TRUE(succeeded);
    }
}

} // namespace
} // namespace coltest
