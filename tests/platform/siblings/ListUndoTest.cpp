// Undo of the sibling lists: a seeded random history of list edits interleaved with element edits,
// undone and redone exactly (also after a rollback and after a new change drops the redo steps);
// the old value and the changed bit of a list in an undo record; and records that keep the edits,
// never a copy of the list.
#include "Support.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

#include <functional>
#include <random>
#include <stdexcept>

namespace {

using namespace siblingtest;
using qm::zero::Transaction;
using MA = MetaPackageCorvane_architecture_model;

// What a list holds: each element by implementation and name.
using Contents = std::vector<std::pair<ModelElement::Impl const*, std::u16string>>;
template <class H> Contents contentsOf(std::vector<H> const& items)
{
    Contents c;
    for (H const& h : items) {
        c.emplace_back(h.getImpl(), h->getP_Name());
    }
    return c;
}

struct State {
    Contents topComponents, otherComponents, topPorts;
    std::u16string topName;
    bool operator==(State const&) const = default;
};

std::string text(std::u16string const& s) { return std::string(s.begin(), s.end()); }

void PrintTo(State const& s, std::ostream* os)
{
    for (Contents const* c : {&s.topComponents, &s.otherComponents, &s.topPorts}) {
        *os << "[";
        for (auto const& [impl, name] : *c) {
            *os << " " << text(name) << "@" << static_cast<void const*>(impl);
        }
        *os << " ] ";
    }
    *os << text(s.topName);
}

class ListUndoTest : public SpecTest {
protected:
    void SetUp() override
    {
        top = f.architecture(u"Top");
        other = f.architecture(u"Other");
    }
    State state() const
    {
        return State{contentsOf(top->getComponents()), contentsOf(other->getComponents()), contentsOf(top->getPorts()),
                     top->getP_Name()};
    }
    Model spec() const { return f.spec(); }
    // The components of both architectures, in order.
    std::vector<design::BaseComponent> all() const
    {
        std::vector<design::BaseComponent> c = top->getComponents();
        for (auto const& o : other->getComponents()) {
            c.push_back(o);
        }
        return c;
    }
    // Values read back from the record of a list saved by hand, as the framework saves it.
    static Contents oldValueOf(ModelElement::Impl::Storage const& storage, qm::zero::meta::Property const& property)
    {
        qm::zero::Value const old = storage.getOldValue(property, ModelElement::Impl::NO_PROXY_RESOLVE);
        Contents c;
        for (ModelElement const& e : *static_cast<std::vector<ModelElement> const*>(old.getPayload())) {
            c.emplace_back(e.getImpl(), corvane::internal::NamedElement::from(e)->getP_Name());
        }
        return c;
    }
    static qm::zero::meta::Property const& components() { return MA::getInstance()->getProperty(MA::ARCHITECTURE_P_COMPONENTS); }

    design::Architecture top, other;
};

TEST_F(ListUndoTest, RandomHistoryUndoesAndRedoesExactly)
{
    std::mt19937 random(20261229);
    spec()->clearUndoHistory();
    std::vector<State> states{state()};
    int named = 0;
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // One to four edits in one transaction; some transactions fail half-way and leave nothing.
    auto step = [&] {
        Transaction t = spec()->beginTransaction(false);
        int const edits = 1 + static_cast<int>(pick(4));
        for (int i = 0; i < edits; ++i) {
            std::vector<design::BaseComponent> const c = all();
            std::size_t const op = c.empty() ? 0 : pick(6);
            if (op == 0) {
                (pick(2) ? top : other)->addComponent(std::u16string{u'C', char16_t(u'a' + named++ % 26)});
            } else if (op == 1) {
                c[pick(c.size())]->destroy();
            } else if (op == 2) {
                (pick(2) ? top : other)->addExistingComponent(c[pick(c.size())]);
            } else if (op == 3) {
                c[pick(c.size())]->setP_Name(std::u16string{u'R', char16_t(u'a' + named++ % 26)});
            } else if (op == 4) {
                top->addPort(u"p");
            } else {
                top->setP_Name(top->getP_Name() + u"+");
            }
        }
        if (pick(5) == 0) {
            t.rollBack();
            return false;
        }
        t.commit();
        return true;
    };
    for (int i = 0; i < 60; ++i) {
        State const before = state();
        bool const committed = step();
        // A change that ends where it began (a component made and destroyed) leaves no undo step.
        if (committed && state() != before) {
            states.push_back(state());
        } else if (!committed) {
            ASSERT_EQ(state(), before) << "rolled back step " << i;
        }
    }
    ASSERT_GT(states.size(), 30u);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            spec()->undo();
            ASSERT_EQ(state(), states[i - 1]) << "undo to " << i - 1 << ", round " << round;
        }
        for (std::size_t i = 1; i < states.size(); ++i) {
            spec()->redo();
            ASSERT_EQ(state(), states[i]) << "redo to " << i << ", round " << round;
        }
    }
    // Half undone, then a new change: the redo steps go, what is left still undoes exactly.
    std::size_t const kept = states.size() / 2;
    for (std::size_t i = states.size() - 1; i >= kept; --i) {
        spec()->undo();
    }
    states.resize(kept);
    for (State const before = state(); !step() || state() == before;) {
    }
    states.push_back(state());
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        spec()->undo();
        ASSERT_EQ(state(), states[i - 1]) << "undo after new change to " << i - 1;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        spec()->redo();
        ASSERT_EQ(state(), states[i]) << "redo after new change to " << i;
    }
}

TEST_F(ListUndoTest, FailedChangeRollsBackListAndElementEditsAndKeepsHistory)
{
    design::Component const c1 = top->addComponent(u"C1");
    design::Component const c2 = top->addComponent(u"C2");
    State const before = state();
    {
        Transaction t = spec()->beginTransaction(false);
        top->addComponent(u"C3");
        other->addExistingComponent(c1);
        c2->setP_Name(u"renamed");
        // A call that fails half-way ends its own transaction uncommitted: the whole change fails.
        try {
            Transaction inner = spec()->beginTransaction(false);
            top->addPort(u"p");
            c2->destroy();
            throw std::runtime_error("fails");
        } catch (std::runtime_error const&) {
        }
        EXPECT_THROW(t.commit(), std::exception);
    }
    EXPECT_EQ(state(), before);
    spec()->undo();
    EXPECT_EQ(contentsOf(top->getComponents()), (Contents{{c1.getImpl(), u"C1"}}));
    spec()->redo();
    EXPECT_EQ(state(), before);
}

TEST_F(ListUndoTest, ChangedBitStaysOnlyWhenTheListEndsDifferent)
{
    design::Component const c1 = top->addComponent(u"C1");
    design::Component const c2 = top->addComponent(u"C2");
    ReportLog log(spec());
    struct Row {
        char const* what;
        std::function<void()> change;
        bool reported;
    };
    Row const rows[] = {
        // The last one leaves and comes back: same elements, same order.
        {"move away and back",
         [&] {
             other->addExistingComponent(c2);
             top->addExistingComponent(c2);
         },
         false},
        // The first one comes back at the end: same elements, another order.
        {"reorder",
         [&] {
             other->addExistingComponent(c1);
             top->addExistingComponent(c1);
         },
         true},
        {"one more, then gone", [&] { top->addComponent(u"C3")->destroy(); }, false},
        // As many elements as before, one of them another.
        {"swap one for another",
         [&] {
             other->addExistingComponent(c1);
             top->addComponent(u"C4");
         },
         true},
    };
    for (Row const& row : rows) {
        std::size_t const reports = log.reports.size();
        Transaction t = spec()->beginTransaction(false);
        row.change();
        t.commit();
        bool const changed = log.reports.size() > reports && log.changedOn(top) == std::vector<std::string>{"p_Components"};
        EXPECT_EQ(changed, row.reported) << row.what;
    }
}

TEST_F(ListUndoTest, OldValueOfAListIsItsContentsAtTheSave)
{
    design::Component const c1 = top->addComponent(u"C1");
    design::Component const c2 = top->addComponent(u"C2");
    Contents const saved = contentsOf(top->getComponents());
    // Records saved by hand, as the framework saves them, and kept across later changes: each later
    // change saves its own record, newer than these. Each is read first at another time.
    auto save = [&] {
        std::unique_ptr<ModelElement::Impl::Storage> storage(top->createStorage());
        top->copyValue(storage.get(), design::Architecture::Impl::P_COMPONENTS);
        storage->setChanged(design::Architecture::Impl::P_COMPONENTS);
        return storage;
    };
    auto const afterEdits = save(), afterUndo = save(), afterDestruction = save();
    top->addComponent(u"C3");
    other->addExistingComponent(c1);
    c2->setP_Name(u"renamed");
    EXPECT_EQ(oldValueOf(*afterEdits, components()), (Contents{{c1.getImpl(), u"C1"}, {c2.getImpl(), u"renamed"}}));
    spec()->undo();
    spec()->undo();
    spec()->redo();
    spec()->undo();
    spec()->redo();
    top->addPort(u"p"); // the redo steps go
    EXPECT_EQ(oldValueOf(*afterUndo, components()), (Contents{{c1.getImpl(), u"C1"}, {c2.getImpl(), u"C2"}}));
    // The list goes while a record still holds its journal: the old value stays readable.
    Transaction t = spec()->beginTransaction(false);
    top->destroy();
    t.commit();
    spec()->clearUndoHistory();
    top = design::Architecture();
    qm::zero::Value const old = afterDestruction->getOldValue(components(), ModelElement::Impl::NO_PROXY_RESOLVE);
    auto const& items = *static_cast<std::vector<ModelElement> const*>(old.getPayload());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].getImpl(), c1.getImpl());
    EXPECT_EQ(items[1].getImpl(), c2.getImpl());
    EXPECT_EQ(saved.size(), 2u);
}

// Every undo record of a list holds the edit it made, never a copy of the list: the elements
// already in the list gain no handle per later change.
TEST_F(ListUndoTest, RecordsKeepEditsNotCopies)
{
    design::Component const first = top->addComponent(u"C0");
    for (int i = 1; i < 20; ++i) {
        top->addComponent(std::u16string{u'C', char16_t(u'a' + i)});
    }
    int const handles = first->getRefCount();
    for (int i = 0; i < 50; ++i) {
        top->addComponent(u"D");
        top->addPort(u"p");
    }
    EXPECT_EQ(first->getRefCount(), handles);
    for (int i = 0; i < 100; ++i) {
        spec()->undo();
    }
    EXPECT_EQ(first->getRefCount(), handles);
    EXPECT_EQ(top->getComponents().size(), 20u);
}

} // namespace
