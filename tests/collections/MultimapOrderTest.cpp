// The multimap with many entries under one key: which entry an erase, a rename or an insert finds,
// the order among equal keys, and the undo records that bring an order back, checked against a
// plain list of the expected entries over long runs of mixed changes, transactions, rollbacks,
// undo and redo; the element filed twice under one key, which only the far end's members do; and
// the element renamed while filed, and contents copied in.

#include "Soak.hpp"
#include "coltest/Testing.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

namespace coltest {
namespace {

using Entries = std::vector<std::pair<std::u16string, ModelElement::Impl*>>;

Entries entriesOf(Box::ItemMultimap const& multimap) {
    Entries entries;
    for (auto const& [key, element] : multimap.elements()) {
        entries.emplace_back(key, element.getImpl());
    }
    return entries;
}

// A record of the undo storage kind, saving the multimap now; read with `oldEntries`.
std::unique_ptr<ModelElement::Impl::Storage> saveCrowd(Box const& box) {
    std::unique_ptr<ModelElement::Impl::Storage> record(box.getImpl()->createStorage());
    box.getImpl()->copyValue(record.get(), CROWD);
    record->setChanged(CROWD);
    return record;
}

Entries oldEntries(ModelElement::Impl::Storage const& record) {
    qm::zero::Value const old = record.getOldValue(Metamodel::get().of(CROWD), ModelElement::Impl::NO_PROXY_RESOLVE);
    return entriesOf(dynamic_cast<Box::ItemMultimap&>(*old.getCollection()));
}

// What the multimap and the items should show: entries in key order, equal keys in arrival order.
struct Expected {
    Entries entries;
    std::vector<std::u16string> names;

    bool operator==(Expected const&) const = default;

    auto entryOf(std::size_t item, ModelElement::Impl* impl) {
        return std::find(entries.begin(), entries.end(), std::make_pair(names[item], impl));
    }
    // After every entry of the key.
    void file(std::u16string const& key, ModelElement::Impl* impl) {
        auto const end = std::find_if(entries.begin(), entries.end(), [&](auto const& e) { return key < e.first; });
        entries.insert(end, {key, impl});
    }
};

// Random changes of a crowd of items over a few names, with the expected contents kept beside it.
class MultimapRun : public BoxTest {
protected:
    static constexpr std::size_t ITEMS_IN_RUN = 12;
    std::vector<std::u16string> const keys{u"in", u"out", u"x"};

    std::mt19937 random;
    std::vector<Item> items;
    Expected expected;
    // The expected state after each undo step of the model, and where undo stands among them.
    std::vector<Expected> history;
    std::size_t current = 0;

    void start(unsigned seed) {
        random.seed(seed);
        for (std::size_t i = 0; i < ITEMS_IN_RUN; ++i) {
            items.push_back(item(keys[pick(keys.size())]));
            expected.names.push_back(items.back().name());
            if (pick(3) != 0) {
                change(0, i, 0);
            }
        }
        model->clearUndoHistory();
        history = {expected};
        current = 0;
    }

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

    // One change of the multimap or of an item's name, made and expected.
    void change(std::size_t kind, std::size_t i, std::size_t k) {
        Item const& e = items[i];
        switch (kind) {
        case 0:
            box.crowd().insert(e);
            if (expected.entryOf(i, e.getImpl()) == expected.entries.end()) {
                expected.file(expected.names[i], e.getImpl());
            }
            break;
        case 1:
            view(CROWD).genericRemove(e);
            if (auto const entry = expected.entryOf(i, e.getImpl()); entry != expected.entries.end()) {
                expected.entries.erase(entry);
            }
            break;
        case 2:
            if (!expected.entries.empty()) {
                std::size_t const at = k % expected.entries.size();
                box.crowd().erase(std::next(box.crowd().begin(), static_cast<std::ptrdiff_t>(at)));
                expected.entries.erase(expected.entries.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        case 3: {
            // A renamed item leaves its key and comes back after every entry of the new one; the
            // same name changes nothing.
            std::u16string const name = keys[k % keys.size()];
            e.setName(name);
            if (auto const entry = expected.entryOf(i, e.getImpl()); entry != expected.entries.end() && name != expected.names[i]) {
                expected.entries.erase(entry);
                expected.file(name, e.getImpl());
            }
            expected.names[i] = name;
            break;
        }
        default:
            view(CROWD).genericClear();
            expected.entries.clear();
        }
    }

    void randomChange() { change(pick(40) == 0 ? 4 : pick(4), pick(items.size()), pick(1000)); }

    // The contents, and every item found exactly when it is filed under its current name.
    void check(char const* after, std::size_t round) {
        ASSERT_EQ(entriesOf(box.crowd()), expected.entries) << after << " in round " << round;
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(items[i].name(), expected.names[i]) << after << " in round " << round;
            bool const filed = expected.entryOf(i, items[i].getImpl()) != expected.entries.end();
            ASSERT_EQ(view(CROWD).genericContains(items[i]), filed) << after << " in round " << round << ", item " << i;
        }
    }

    // A committed change set is an undo step when the model made one; undo and redo walk them.
    void committed() {
        if (model->getUndoDepth() > current) {
            history.resize(current + 1);
            history.push_back(expected);
            ++current;
        }
        if (!model->canRedo()) {
            history.resize(current + 1);
        }
    }

    void run(unsigned seed, std::size_t rounds) {
        start(seed);
        // Records saved outside the undo stack, each read once: its old value is the state at its save.
        std::unique_ptr<ModelElement::Impl::Storage> record = saveCrowd(box);
        Expected saved = expected;
        for (std::size_t round = 0; round < rounds; ++round) {
            std::size_t const what = pick(20);
            if (what < 9) {
                qm::zero::Transaction transaction = model->beginTransaction();
                Expected const before = expected;
                for (std::size_t n = 1 + pick(4); n > 0; --n) {
                    randomChange();
                    check("a change inside a transaction", round);
                    if (HasFatalFailure()) {
                        return;
                    }
                }
                if (pick(5) == 0) {
                    transaction.rollBack();
                    expected = before;
                    check("a rollback", round);
                    continue;
                }
                transaction.commit();
                committed();
                check("a commit", round);
            } else if (what < 12) {
                randomChange();
                committed();
                check("a change of its own", round);
            } else if (what < 16) {
                if (model->canUndo()) {
                    model->undo();
                    expected = history[--current];
                }
                check("an undo", round);
            } else if (what < 19) {
                if (model->canRedo()) {
                    model->redo();
                    expected = history[++current];
                }
                check("a redo", round);
            } else {
                ASSERT_EQ(oldEntries(*record), saved.entries) << "the record saved before round " << round;
                record = saveCrowd(box);
                saved = expected;
            }
            if (HasFatalFailure()) {
                return;
            }
        }
        EXPECT_EQ(oldEntries(*record), saved.entries);
    }
};

TEST_F(MultimapRun, KeepsOrderAmongEqualKeysThroughChangesUndoAndRedo) {
    for (unsigned seed : soak::seeds({1u, 2u, 3u, 4u})) {
        SCOPED_TRACE(soak::seedTrace(seed));
        run(seed, static_cast<std::size_t>(soak::steps(600)));
        if (HasFatalFailure()) {
            return;
        }
        view(CROWD).genericClear();
        model->clearUndoHistory();
        items.clear();
        expected = Expected();
    }
}

// The far end files what it is given, the same element twice under one key included; each undo
// edit still takes or puts back the very entry that changed, and redo makes the change again.
TEST_F(BoxTest, AnElementFiledTwiceUnderOneKeyUndoesAtItsPlace) {
    struct Case {
        char const* what;
        // Items by letter, filed in this order, all under one key.
        char const* filed;
        std::function<void(Box::ItemMultimap&, std::vector<Item> const&)> change;
        char const* after;
    };
    auto eraseAt = [](std::ptrdiff_t at) {
        return [at](Box::ItemMultimap& m, std::vector<Item> const&) { m.erase(std::next(m.begin(), at)); };
    };
    auto add = [](std::size_t which) { return [which](Box::ItemMultimap& m, std::vector<Item> const& its) { m.basicAdd(its[which]); }; };
    Case const cases[] = {
        {"the first of a repeated pair", "xyxy", eraseAt(0), "yxy"},
        {"the middle of a repeated pair", "xyxy", eraseAt(1), "xxy"},
        {"the second twin, its follower a twin", "xyxy", eraseAt(2), "xyy"},
        {"the last of the key", "xyxy", eraseAt(3), "xyx"},
        {"before its own twin", "xx", eraseAt(0), "x"},
        {"before a single element", "xyzx", eraseAt(1), "xzx"},
        {"a twin added", "xyx", add(1), "xyxy"},
    };
    for (Case const& c : cases) {
        Box const owner = Box::create(model);
        std::vector<Item> const letters{item(u"k"), item(u"k"), item(u"k")};
        auto letterOf = [&](ModelElement::Impl* impl) {
            for (std::size_t i = 0; i < letters.size(); ++i) {
                if (letters[i].getImpl() == impl) {
                    return static_cast<char>('x' + i);
                }
            }
            return '?';
        };
        auto shown = [&] {
            std::string text;
            for (auto const& entry : owner.crowd().elements()) {
                text += letterOf(entry.second.getImpl());
            }
            return text;
        };
        for (char const* l = c.filed; *l != 0; ++l) {
            owner.crowd().basicAdd(letters[static_cast<std::size_t>(*l - 'x')]);
        }
        model->clearUndoHistory();
        c.change(owner.crowd(), letters);
        EXPECT_EQ(shown(), c.after) << c.what;
        model->undo();
        EXPECT_EQ(shown(), c.filed) << c.what << ": undo";
        model->redo();
        EXPECT_EQ(shown(), c.after) << c.what << ": redo";
        model->undo();
        EXPECT_EQ(shown(), c.filed) << c.what << ": undo after redo";
        withRolledBackTransaction(model, [&] { c.change(owner.crowd(), letters); });
        EXPECT_EQ(shown(), c.filed) << c.what << ": rollback";
    }
}

// An element renamed while it stays filed is found under its current name only: inserting it files
// it again there, and removing it takes that entry and leaves the one under the old name.
TEST_F(BoxTest, AMultimapFindsAnElementRenamedInPlaceUnderItsNewKeyOnly) {
    Item const a = item(u"in");
    Item const b = item(u"in");
    box.crowd().insert(a);
    box.crowd().insert(b);
    a.getImpl()->renameInPlace(u"out");
    EXPECT_FALSE(view(CROWD).genericContains(a));
    box.crowd().insert(a);
    EXPECT_EQ(entriesOf(box.crowd()), (Entries{{u"in", a.getImpl()}, {u"in", b.getImpl()}, {u"out", a.getImpl()}}));
    view(CROWD).genericRemove(a);
    EXPECT_EQ(entriesOf(box.crowd()), (Entries{{u"in", a.getImpl()}, {u"in", b.getImpl()}}));
    model->undo();
    EXPECT_EQ(entriesOf(box.crowd()), (Entries{{u"in", a.getImpl()}, {u"in", b.getImpl()}, {u"out", a.getImpl()}}));
}

// Contents copied from another multimap come with their own index: each copied element is found
// and removed at its place, and undo brings back the contents before the copy, found the same way.
TEST_F(BoxTest, AMultimapFindsTheEntriesItCopied) {
    Box const source = Box::create(model);
    Item const a = item(u"in");
    Item const b = item(u"in");
    Item const c = item(u"in");
    Item const d = item(u"out");
    for (Item const& e : {a, b, c}) {
        source.crowd().insert(e);
    }
    box.crowd().insert(d);
    std::unique_ptr<qm::zero::ReferenceCollection> const copy = makeDetachedCopy(source, CROWD);
    model->clearUndoHistory();
    box.crowd().basicCopyValues(*copy);
    Entries const copied{{u"in", a.getImpl()}, {u"in", b.getImpl()}, {u"in", c.getImpl()}};
    EXPECT_EQ(entriesOf(box.crowd()), copied);
    EXPECT_FALSE(view(CROWD).genericContains(d));
    box.crowd().basicRemove(b);
    Entries const removed{{u"in", a.getImpl()}, {u"in", c.getImpl()}};
    EXPECT_EQ(entriesOf(box.crowd()), removed);
    model->undo();
    EXPECT_EQ(entriesOf(box.crowd()), copied);
    model->undo();
    EXPECT_EQ(entriesOf(box.crowd()), (Entries{{u"out", d.getImpl()}}));
    EXPECT_TRUE(view(CROWD).genericContains(d));
    EXPECT_FALSE(view(CROWD).genericContains(a));
    model->redo();
    model->redo();
    EXPECT_EQ(entriesOf(box.crowd()), removed);
    EXPECT_TRUE(view(CROWD).genericContains(c));
    EXPECT_FALSE(view(CROWD).genericContains(b));
}

} // namespace
} // namespace coltest

namespace coltest {
namespace {

// The keys around the size past which the multimap keeps an index of a key's entries: a key
// grown one entry at a time to two past it and shrunk back from every place, renames into and out
// of a crowded key, elements renamed while filed, and undo and redo back across each crossing.
// After every step the contents and every item's presence are compared with a plain
// std::multimap making the same edits.
class CrowdCrossing : public BoxTest {
protected:
    // Entries a key holds before the multimap indexes them.
    static constexpr std::size_t LIMIT = qm::zero::internal::MultimapEntryIndex<std::multimap<int, Item>>::CROWD;
    using Plain = std::multimap<std::u16string, ModelElement::Impl*>;

    struct State {
        Plain plain;
        std::vector<std::u16string> names;
    };

    std::vector<Item> items;
    State expected;
    std::vector<State> history;

    std::size_t add(std::u16string const& name) {
        items.push_back(item(name));
        expected.names.push_back(name);
        return items.size() - 1;
    }

    Plain::iterator plainEntryOf(std::size_t i) {
        auto const [first, last] = expected.plain.equal_range(expected.names[i]);
        auto const entry = std::find_if(first, last, [&](auto const& e) { return e.second == items[i].getImpl(); });
        return entry == last ? expected.plain.end() : entry;
    }

    void insert(std::size_t i) {
        box.crowd().insert(items[i]);
        if (plainEntryOf(i) == expected.plain.end()) {
            expected.plain.emplace(expected.names[i], items[i].getImpl());
        }
    }
    void remove(std::size_t i) {
        view(CROWD).genericRemove(items[i]);
        if (auto const entry = plainEntryOf(i); entry != expected.plain.end()) {
            expected.plain.erase(entry);
        }
    }
    void rename(std::size_t i, std::u16string const& name) {
        items[i].setName(name);
        if (auto const entry = plainEntryOf(i); entry != expected.plain.end() && name != expected.names[i]) {
            expected.plain.erase(entry);
            expected.plain.emplace(name, items[i].getImpl());
        }
        expected.names[i] = name;
    }
    // The key changes while the entry stays under the old one.
    void renameInPlace(std::size_t i, std::u16string const& name) {
        items[i].getImpl()->renameInPlace(name);
        expected.names[i] = name;
    }

    void check(std::string const& after) {
        Entries plain(expected.plain.begin(), expected.plain.end());
        ASSERT_EQ(entriesOf(box.crowd()), plain) << after;
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(items[i].name(), expected.names[i]) << after << ", item " << i;
            ASSERT_EQ(view(CROWD).genericContains(items[i]), plainEntryOf(i) != expected.plain.end()) << after << ", item " << i;
        }
    }

    // Each step checked, then undone back to the start and redone to the end, checked after every
    // undo and redo step, and the last step made again in a transaction rolled back. A step that
    // changed nothing leaves no undo step.
    void steps(std::string const& what, std::vector<std::function<void()>> const& edits) {
        model->clearUndoHistory();
        history = {expected};
        for (std::size_t s = 0; s < edits.size(); ++s) {
            edits[s]();
            check(what + ", step " + std::to_string(s));
            if (model->getUndoDepth() == history.size()) {
                history.push_back(expected);
            }
            ASSERT_EQ(model->getUndoDepth() + 1, history.size()) << what << ", step " << s;
        }
        while (model->canUndo()) {
            model->undo();
            expected = history[model->getUndoDepth()];
            check(what + ", undo to " + std::to_string(model->getUndoDepth()));
        }
        while (model->canRedo()) {
            model->redo();
            expected = history[model->getUndoDepth()];
            check(what + ", redo to " + std::to_string(model->getUndoDepth()));
        }
        {
            qm::zero::Transaction transaction = model->beginTransaction();
            edits.back()();
            transaction.rollBack();
        }
        expected = history.back();
        check(what + ", the last step rolled back");
    }
};

TEST_F(CrowdCrossing, AKeyGrownPastTheCrowdAndShrunkFromEveryPlace) {
    for (std::size_t size = 1; size <= LIMIT + 2; ++size) {
        for (std::size_t gone = 0; gone < size; ++gone) {
            items.clear();
            expected = State();
            box = Box::create(model);
            // Neighbouring keys on both sides, so that walks along the key meet other keys.
            std::size_t const before = add(u"j");
            std::size_t const after = add(u"l");
            std::vector<std::function<void()>> grow{[&] { insert(before); }, [&] { insert(after); }};
            for (std::size_t k = 0; k < size; ++k) {
                std::size_t const i = add(u"k");
                grow.push_back([this, i] { insert(i); });
            }
            std::string const what = std::to_string(size) + " under the key, removing the one at " + std::to_string(gone);
            steps(what + ", growing", grow);
            std::vector<std::function<void()>> shrink{[&] { remove(2 + gone); }};
            // Then the rest from the back, through the crossing when the key was crowded.
            for (std::size_t k = size; k > 0; --k) {
                if (k - 1 != gone) {
                    shrink.push_back([this, k] { remove(1 + k); });
                }
            }
            steps(what, shrink);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST_F(CrowdCrossing, RenamesIntoAndOutOfACrowdedKey) {
    struct Case {
        std::size_t crowd; // items under "k"
        std::size_t moved; // which of them is renamed away and back
    };
    std::vector<Case> cases;
    for (std::size_t crowd : {LIMIT - 1, LIMIT, LIMIT + 1, LIMIT + 2}) {
        for (std::size_t moved : {std::size_t{0}, crowd / 2, crowd - 1}) {
            cases.push_back({crowd, moved});
        }
    }
    for (Case const& c : cases) {
        items.clear();
        expected = State();
        box = Box::create(model);
        std::size_t const outsider = add(u"other");
        for (std::size_t k = 0; k < c.crowd; ++k) {
            add(u"k");
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            insert(i);
        }
        std::size_t const moved = 1 + c.moved;
        std::string const what = std::to_string(c.crowd) + " under the key, moving the one at " + std::to_string(c.moved);
        steps(what, {
            [&] { rename(moved, u"other"); },  // out of the key, to the end of another
            [&] { rename(outsider, u"k"); },   // into the key, at its end
            [&] { insert(moved); },            // already filed: nothing
            [&] { rename(moved, u"k"); },      // back, after the one that came in
            [&] { remove(outsider); },
            [&] { rename(outsider, u"z"); },   // not filed: only the name
            [&] { insert(outsider); },
        });
        if (HasFatalFailure()) {
            return;
        }
    }
}

// An element whose key changed while it stays filed is found under its new key only, out of a
// crowded key into a small one and the other way.
TEST_F(CrowdCrossing, AnElementRenamedInPlaceAcrossTheCrowd) {
    struct Case {
        char const* what;
        char16_t const* from;
        char16_t const* to;
    };
    for (Case const c : {Case{"out of the crowded key", u"k", u"small"}, Case{"into the crowded key", u"small", u"k"}}) {
        items.clear();
        expected = State();
        box = Box::create(model);
        for (std::size_t k = 0; k < LIMIT + 1; ++k) {
            insert(add(u"k"));
        }
        insert(add(u"small"));
        std::size_t const renamed = c.from == std::u16string(u"k") ? LIMIT / 2 : LIMIT + 1;
        renameInPlace(renamed, c.to);
        check(std::string(c.what) + ", renamed in place");
        steps(c.what, {
            [&] { insert(renamed); },   // filed again under the new key
            [&] { remove(renamed); },   // that entry goes, the old one stays
            [&] { insert(renamed); },
            [&] { remove(LIMIT); },     // the crowded key's last entry before it
        });
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace coltest
