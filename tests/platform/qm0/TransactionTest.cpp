// Transactions, undo records, rollback, nesting, the change bracket, undo/redo and model teardown.
#include "Support.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace qm0test;
using qm::zero::ModelElement;

namespace {

// Checks transactions by comparing snapshots of a small model before and after a change, together
// with what a listener heard and what the undo history holds. The Fixture tests share one starting
// layout, and the table-driven ones must return to it after an entry, because the next entry
// builds on it. Tests of model teardown use their own models and compare the process-wide count of
// live elements with a baseline taken beforehand.
struct Fixture : ::testing::Test {
    Model model = Model::create(u"m");
    Folder f1 = Folder::create(model);
    Folder f2 = Folder::create(model);
    Item a = Item::create(model);
    Item b = Item::create(model);
    Item c = Item::create(model);
    RecordingListener listener;

    // Leaves f1 holding a and b, f2 empty, c at top level and b paired with c. The history is
    // cleared and the listener added last, so a test starts with nothing to undo and no reports.
    void SetUp() override
    {
        f1->getChildren().push_back(a);
        f1->getChildren().push_back(b);
        a->setName(u"a");
        b->setPartner(c);
        model->clearUndoHistory();
        model->addShallowListener(&listener);
    }
    // The model was given a pointer to a member of this fixture. Members are destroyed in reverse
    // order, so listener goes before model and must be removed first.
    void TearDown() override { model->removeListener(&listener); }
};

// One change of each feature kind, made inside a transaction that is then rolled back.
struct Change {
    char const* what;
    // Takes the fixture as an argument, so the entries need no captures and can live in a static
    // table used by several tests.
    std::function<void(Fixture&)> apply;
};

// The entries rely on the layout from SetUp: "order" needs two children in f1, and "destroy a
// partner" needs the pair b and c. A caller must therefore restore the model after an entry before
// applying the next.
std::vector<Change> const& changes()
{
    static std::vector<Change> const all = {
        {"attribute", [](Fixture& f) { f.a->setName(u"renamed"); }},
        {"number and enumeration", [](Fixture& f) { f.a->setSize(7); f.a->setColour(Colour::BLUE); }},
        {"plain reference", [](Fixture& f) { f.a->setLink(f.c); }},
        {"paired reference", [](Fixture& f) { f.a->setPartner(f.c); }},
        {"move between containers", [](Fixture& f) { f.a->setOwner(f.f2); }},
        {"move through the collection", [](Fixture& f) { f.f2->getChildren().push_back(f.b); }},
        {"order", [](Fixture& f) { f.f1->getChildren().move(0, 1); }},
        {"single containment", [](Fixture& f) { f.f2->setPinned(f.a); }},
        {"create", [](Fixture& f) { f.f2->getChildren().push_back(Item::create(f.model)); }},
        {"destroy", [](Fixture& f) { f.f1->destroy(); }},
        {"destroy a partner", [](Fixture& f) { f.c->destroy(); }},
    };
    return all;
}

} // namespace

TEST_F(Fixture, RollbackRestoresEveryKindOfChange)
{
    for (Change const& change : changes()) {
        SCOPED_TRACE(change.what);
        ModelState before = snapshot(model);
        {
            Transaction t = model->beginTransaction(false);
            change.apply(*this);
            // The snapshot sees uncommitted changes. This also guards against an entry that
            // changes nothing, for which the rollback check below would pass trivially.
            EXPECT_NE(snapshot(model), before);
            t.rollBack();
        }
        EXPECT_EQ(snapshot(model), before);
        // The listener is never cleared in this loop, so a report from an earlier entry would show
        // here too.
        EXPECT_TRUE(listener.reports.empty());
        EXPECT_FALSE(model->canUndo());
    }
}

TEST_F(Fixture, UndoAndRedoEveryKindOfChange)
{
    for (Change const& change : changes()) {
        SCOPED_TRACE(change.what);
        ModelState before = snapshot(model);
        {
            Transaction t = model->beginTransaction(false);
            change.apply(*this);
            t.commit();
        }
        // Taken before the undo, as the state that redo has to reproduce.
        ModelState after = snapshot(model);
        ASSERT_TRUE(model->canUndo());
        model->undo();
        EXPECT_EQ(snapshot(model), before);
        ASSERT_TRUE(model->canRedo());
        model->redo();
        EXPECT_EQ(snapshot(model), after);
        // Undoing a second time shows that a redone step can be undone again, and puts the layout
        // back for the next entry.
        model->undo();
        EXPECT_EQ(snapshot(model), before);
        model->clearUndoHistory();
    }
}

namespace {
// An item that counts the framework's undo calls.
struct CountingItem : Item::Impl {
    using Item::Impl::Impl;
    // Mutable because the overridden functions that count are const.
    mutable int storages = 0;
    mutable int copies = 0;
    // Counts, then leaves the work to the base class, so saving and restoring behave as for an
    // ordinary item.
    ModelElement::Impl::Storage* createStorage() const override
    {
        ++storages;
        return Item::Impl::createStorage();
    }
    void copyValue(ModelElement::Impl::Storage* s, unsigned long i) const override
    {
        ++copies;
        Item::Impl::copyValue(s, i);
    }
};
} // namespace

TEST_F(Fixture, OldValueIsSavedOncePerFeatureAndTransaction)
{
    // The element is created and committed in a transaction of its own, so that the next one finds
    // it already existing and has to save its old values.
    Transaction created = model->beginTransaction(false);
    Item counted(new CountingItem(model, boost::uuids::uuid()));
    // The implementation is constructed directly rather than through Item::create, so the test
    // announces the creation itself.
    counted->notifyCreated();
    created.commit();
    auto* impl = static_cast<CountingItem*>(counted.getImpl());

    Transaction t = model->beginTransaction(false);
    counted->setName(u"x");
    counted->setName(u"y");
    counted->setSize(3);
    // One storage serves the whole element. Of the three sets, the second setName finds its old
    // value already saved, which leaves two copies: one for the name and one for the size.
    EXPECT_EQ(impl->storages, 1);
    EXPECT_EQ(impl->copies, 2);
    t.rollBack();
    // Back to the value from before the first set, not to the "x" in between.
    EXPECT_EQ(counted->getName(), u"");
    EXPECT_EQ(counted->getSize(), 0);

    // Changes to an element created in the same transaction save nothing.
    Transaction t2 = model->beginTransaction(false);
    Item fresh(new CountingItem(model, boost::uuids::uuid()));
    fresh->setName(u"new");
    EXPECT_EQ(static_cast<CountingItem*>(fresh.getImpl())->storages, 0);
    t2.rollBack();
    // The rolled-back creation leaves the element dead: the handle tests false, yet its UUID can
    // still be read for the lookup below.
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(model->findElement(fresh->getUUID()));
}

TEST_F(Fixture, ChangeAndChangeBackLeavesNothingToReport)
{
    {
        Transaction t = model->beginTransaction(false);
        // SetUp named the item "a" and gave b no link, so both pairs of calls end where they
        // began.
        a->setName(u"other");
        a->setName(u"a");
        b->setLink(c);
        b->setLink(Item());
        t.commit();
    }
    EXPECT_TRUE(listener.reports.empty());
    // A change that stays is reported, with its property.
    a->setSize(5);
    // The set outside a transaction commits by itself, hence one report without an explicit
    // commit.
    ASSERT_EQ(listener.reports.size(), 1u);
    auto const& report = *listener.reports[0];
    ASSERT_EQ(report.getModifiedElements().size(), 1u);
    auto props = report.getChangedProperties(a.toElement());
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->getName(), u"size");
}

// A change set whose changes all came back leaves no undo step (and keeps the redo step), as it
// leaves no report; one change that stays leaves one.
TEST_F(Fixture, ChangeAndChangeBackLeavesNoUndoStep)
{
    struct Case {
        char const* what;
        std::function<void(Fixture&)> change;
        // Whether the commit is expected to add an undo step; the same flag, inverted, says
        // whether the redo step survives.
        bool leavesStep;
    };
    // In the order case f1 starts as a, b and ends as b, a: the owner is the same again but the
    // children are not.
    std::vector<Case> const cases = {
        {"attribute set and back", [](Fixture& f) { f.a->setName(u"other"); f.a->setName(u"a"); }, false},
        {"reference set and cleared", [](Fixture& f) { f.b->setLink(f.c); f.b->setLink(Item()); }, false},
        {"several features of several elements", [](Fixture& f) { f.a->setSize(9); f.c->setFlag(true); f.a->setSize(0); f.c->setFlag(false); }, false},
        // The child's container reference stays reported, so the step stays too.
        {"element into a collection and out", [](Fixture& f) { f.f2->getChildren().push_back(f.c); f.f2->getChildren().erase(f.c); }, true},
        {"move away and back changes the order", [](Fixture& f) { f.a->setOwner(f.f2); f.a->setOwner(f.f1); }, true},
        {"a change that stays", [](Fixture& f) { f.a->setSize(5); }, true},
    };
    for (Case const& c : cases) {
        // A set followed by an undo plants a redo step, so the case can show whether its commit
        // keeps or drops it.
        b->setSize(1);
        model->undo();
        ASSERT_TRUE(model->canRedo()) << c.what;
        std::size_t const depth = model->getUndoDepth();
        ModelState const before = snapshot(model);
        {
            Transaction t = model->beginTransaction(false);
            c.change(*this);
            t.commit();
        }
        // A case that stays adds one step and discards the planted redo; one that cancels out
        // leaves both as they were.
        EXPECT_EQ(model->getUndoDepth(), depth + (c.leavesStep ? 1 : 0)) << c.what;
        EXPECT_EQ(model->canRedo(), !c.leavesStep) << c.what;
        // Only a case that left a step is undone. Undoing without one would not belong to this
        // case, and the next case needs the layout back.
        if (c.leavesStep) {
            model->undo();
        }
        EXPECT_EQ(snapshot(model), before) << c.what;
    }
}

// The open change set refers to the history's records: clearing it now is refused and the change
// set ends whole, every changed feature reported and undone together.
// A change set of a few hundred records (far past those a change set keeps in itself): each
// element is recorded once, reported in the order of its first change, and undo, redo and
// rollback reach every one.
TEST_F(Fixture, LargeChangeSetKeepsEveryRecordInOrder)
{
    constexpr int COUNT = 300;
    std::vector<Item> made;
    {
        Transaction t = model->beginTransaction(false);
        for (int i = 0; i < COUNT; ++i) {
            made.push_back(Item::create(model));
            // Two sets on a new element must still give one record: item 0 goes to 0 and then 1,
            // item 299 to 299 and then 300.
            made.back()->setSize(i);
            made.back()->setSize(i + 1);
        }
        // Adds a change to an element that existed before, so undo must both restore a value and
        // take back creations.
        a->setSize(7);
        t.commit();
    }
    ASSERT_EQ(listener.reports.size(), 1u);
    std::vector<ModelElement> const& created = listener.reports.back()->getCreatedElements();
    ASSERT_EQ(created.size(), static_cast<std::size_t>(COUNT));
    for (int i = 0; i < COUNT; ++i) {
        // Compares the implementations, so the report must list the very elements made, in order
        // of creation.
        EXPECT_EQ(created[static_cast<std::size_t>(i)].getImpl(), made[static_cast<std::size_t>(i)].getImpl()) << i;
    }
    model->undo();
    EXPECT_EQ(a->getSize(), 0);
    for (Item const& e : made) {
        // The handles outlive the undo and test false; after the redo the same handles are alive
        // again.
        EXPECT_FALSE(e);
    }
    model->redo();
    EXPECT_EQ(a->getSize(), 7);
    for (int i = 0; i < COUNT; ++i) {
        ASSERT_TRUE(made[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(made[static_cast<std::size_t>(i)]->getSize(), i + 1) << i;
    }
    {
        Transaction t = model->beginTransaction(false);
        for (Item const& e : made) {
            // The sizes are 1 to 300 here, so -1 is a real change for each item.
            e->setSize(-1);
        }
        t.rollBack();
    }
    for (int i = 0; i < COUNT; ++i) {
        EXPECT_EQ(made[static_cast<std::size_t>(i)]->getSize(), i + 1) << i;
    }
}

TEST_F(Fixture, ClearingTheUndoHistoryInsideATransactionIsRefused)
{
    // Commits a step of its own before the transaction, which is why the depth below is 2 and not
    // 1.
    a->setSize(3);
    ModelState const before = snapshot(model);
    // Drops the report of that first set, so the count below covers only the transaction.
    listener.reports.clear();
    {
        Transaction t = model->beginTransaction(false);
        a->setName(u"renamed");
        // The refusal does not doom the transaction: the commit below still succeeds.
        EXPECT_THROW(model->clearUndoHistory(), qm::zero::StandinError);
        a->setSize(4);
        t.commit();
    }
    ASSERT_EQ(listener.reports.size(), 1u);
    // The name was set before the refused call and the size after it; both belong to the one
    // report.
    EXPECT_EQ(listener.reports[0]->getChangedProperties(a.toElement()).size(), 2u);
    EXPECT_EQ(model->getUndoDepth(), 2u);
    // Takes back the transaction only, so the size returns to 3, its value in the snapshot, and
    // not to 0.
    model->undo();
    EXPECT_EQ(snapshot(model), before);
    model->clearUndoHistory();
    EXPECT_FALSE(model->canUndo());
}

TEST_F(Fixture, InnerTransactionLeftUncommittedDoomsTheOuterOne)
{
    ModelState before = snapshot(model);
    Transaction outer = model->beginTransaction(false);
    a->setName(u"changed");
    {
        Transaction inner = model->beginTransaction(false);
        // The inner transaction goes out of scope without a commit, and that alone decides the
        // fate of the outer one.
        b->setSize(9);
    }
    // Changes made after the inner transaction ended are still accepted, but they are rolled back
    // with the rest.
    c->setFlag(true);
    EXPECT_THROW(outer.commit(), qm::zero::TransactionAborted);
    EXPECT_EQ(snapshot(model), before);
    EXPECT_TRUE(listener.reports.empty());
    EXPECT_FALSE(model->isTransactionOpen());
}

namespace {
// Splits a list value into one value per element. The cast is unchecked, so the payload must be a
// std::vector<ModelElement>, as listOf() makes it. The parts are all described by the
// folder_children property.
std::vector<Value> extractElements(Value const& v)
{
    std::vector<Value> out;
    for (ModelElement const& e : *static_cast<std::vector<ModelElement>*>(v.getPayload())) {
        out.push_back(qmtest::values::element(MetaPackageQmtest::getInstance()->folder_children, e));
    }
    return out;
}
// Wraps elements as a sequence value. The payload is a heap vector handed over with destroy and
// clone functions for that same type; changing the vector type means changing these and the cast
// in extractElements() together.
Value listOf(std::vector<ModelElement> elements)
{
    qm::zero::ValueMeta meta(Item::metaClass(), qm::zero::ValueMeta::SEQUENCE);
    meta.setUnmanaged();
    return Value(meta, new std::vector<ModelElement>(std::move(elements)),
                 &qmtest::values::destroy<std::vector<ModelElement>>, &qmtest::values::clone<std::vector<ModelElement>>,
                 nullptr, &extractElements);
}
} // namespace

TEST_F(Fixture, FailingCallLeavesNothingHalfDone)
{
    // Refilling children clears them first; the foreign item then fails the model check.
    Model other = Model::create(u"other");
    Item foreign = Item::create(other);
    // The valid item stands before the foreign one, so the failure comes from the second entry of
    // the list.
    Value refill = listOf({c.toElement(), foreign.toElement()});
    ModelState before = snapshot(model);

    // Without an outer transaction the call's own transaction rolls back.
    EXPECT_THROW(f1->setPropertyValue(MetaPackageQmtest::getInstance()->folder_children, refill,
                                      ModelElement::Impl::PUBLIC_ACCESS),
                 qm::zero::IncompatibleModelError);
    EXPECT_EQ(snapshot(model), before);

    // Inside an outer transaction the failure dooms it: nothing of it survives.
    Transaction outer = model->beginTransaction(false);
    // A valid change made before the failing call, to show that it is lost too.
    a->setName(u"half");
    EXPECT_THROW(f1->setPropertyValue(MetaPackageQmtest::getInstance()->folder_children, refill,
                                      ModelElement::Impl::PUBLIC_ACCESS),
                 qm::zero::IncompatibleModelError);
    // The exception was caught by the test, yet the outer transaction can no longer be committed.
    EXPECT_THROW(outer.commit(), qm::zero::TransactionAborted);
    EXPECT_EQ(snapshot(model), before);
    EXPECT_TRUE(listener.reports.empty());

    // The same refill with elements of the model works and is one change.
    f1->setPropertyValue(MetaPackageQmtest::getInstance()->folder_children, listOf({c.toElement(), a.toElement()}),
                         ModelElement::Impl::PUBLIC_ACCESS);
    // The old children a and b are replaced by c and a. The item left out, b, stays alive at top
    // level.
    ASSERT_EQ(f1->getChildren().size(), 2u);
    EXPECT_EQ(f1->getChildren().items()[0], c);
    EXPECT_TRUE(b->isTopLevel());
    // Clearing and refilling count as a single change; the two failed attempts before it added no
    // report.
    EXPECT_EQ(listener.reports.size(), 1u);
}

TEST_F(Fixture, CollectionChangeWithoutOpenTransactionCommitsItsOwn)
{
    // Precondition of the test: the push_back below has to open and commit a transaction itself.
    ASSERT_FALSE(model->isTransactionOpen());
    f2->getChildren().push_back(c);
    EXPECT_FALSE(model->isTransactionOpen());
    // Only the collection was changed, but the item's owner follows, and the undo below takes back
    // both ends.
    EXPECT_EQ(c->getOwner(), f2);
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_TRUE(model->canUndo());
    model->undo();
    EXPECT_TRUE(f2->getChildren().empty());
    EXPECT_TRUE(c->isTopLevel());
}

TEST_F(Fixture, DestroyKillsContainedElementsAndDropsReferences)
{
    a->setLink(b);
    c->setLink(a);
    // The two setLink calls committed and reported on their own; drop those so that only the
    // destroy is counted.
    listener.reports.clear();
    f1->destroy();
    EXPECT_FALSE(f1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    EXPECT_FALSE(c->getPartner()) << "the paired end dropped the destroyed element";
    // The default lookup passes over dead elements, while INCLUDE_DEAD still finds this one. The
    // UUID of a dead element stays readable.
    EXPECT_FALSE(model->findElement(a->getUUID()));
    EXPECT_TRUE(model->findElement(a->getUUID(), qm::zero::FindElementBehavior::INCLUDE_DEAD).getImpl());
    ASSERT_EQ(listener.reports.size(), 1u);
    // Three are f1 and the two items it contains, a and b; c lost its partner but was not deleted.
    EXPECT_EQ(listener.reports[0]->getDeletedElements().size(), 3u);
    // The destroy was one step, so a single undo revives all three with their containment and both
    // ends of the pair.
    model->undo();
    EXPECT_TRUE(f1);
    EXPECT_TRUE(a);
    EXPECT_EQ(a->getOwner(), f1);
    EXPECT_EQ(b->getPartner(), c);
    EXPECT_EQ(c->getPartner(), b);
}

TEST(Models, ClosingFreesEveryElement)
{
    MetaPackageQmtest::getInstance(); // meta objects live for the whole process
    // The counter covers the whole process, so the tests compare against a baseline instead of
    // zero.
    int64_t const baseline = qm::zero::Model::Impl::getLiveElementImplCount();
    {
        Model model = Model::create(u"leak");
        Folder f = Folder::create(model);
        Item x = Item::create(model);
        Item y = Item::create(model);
        f->getChildren().push_back(x);
        f->setPinned(y);
        x->setPartner(y); // a reference cycle
        y->setLink(x);
        x->setName(u"in the undo history");
        ASSERT_TRUE(model->canUndo());
        // Shows that the counter does rise for live elements; otherwise the equality below would
        // prove nothing.
        EXPECT_GT(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
    }
    EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
    // Handles kept past the model's end see dead elements and no longer keep anything else.
    Item survivor;
    {
        Model model = Model::create(u"kept");
        // The handle is declared outside the block and so outlives the model.
        survivor = Item::create(model);
        Item other = Item::create(model);
        survivor->setPartner(other);
        model->close();
        EXPECT_FALSE(survivor);
        EXPECT_FALSE(model);
    }
    // Just the survivor itself remains: its former partner was freed although the two were paired.
    EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline + 1);
    survivor = Item();
    EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
}

// Whatever state a model is left in, dropping it (and the models it reached) frees every element.
TEST(Models, DroppingModelsFreesEveryElementWhateverTheirState)
{
    MetaPackageQmtest::getInstance();
    int64_t const baseline = qm::zero::Model::Impl::getLiveElementImplCount();
    struct Case {
        char const* name;
        // Receives two models so that a case can pair elements across them; cases that need one
        // leave the second unnamed.
        std::function<void(Model&, Model&)> run;
    };
    std::vector<Case> const cases = {
        {"transaction open at close",
         [](Model& home, Model&) {
             // Made before the transaction, so its change and destruction need undo records,
             // unlike the folder and item created inside.
             Item kept = Item::create(home);
             Transaction t = home->beginTransaction(false);
             Folder f = Folder::create(home);
             f->getChildren().push_back(Item::create(home));
             kept->setName(u"changed");
             kept->destroy();
             // The transaction object is still in scope and is destroyed after the model has
             // closed.
             home->close();
         }},
        {"undo and redo history",
         [](Model& home, Model&) {
             Folder f = Folder::create(home);
             Item i = Item::create(home);
             f->getChildren().push_back(i);
             i->destroy();
             // The two undos take back the destroy and then the push_back, so the model is dropped
             // with steps on the redo side as well.
             home->undo();
             home->undo();
         }},
        {"listener keeps the last report",
         [](Model& home, Model&) {
             // The first listener holds reports about a destroyed item and is deleted while the
             // model lives; the second is still registered when the model closes.
             auto* listener = new RecordingListener;
             home->addShallowListener(listener);
             Item i = Item::create(home);
             i->setPartner(Item::create(home));
             i->destroy();
             home->removeListener(listener);
             delete listener;
             RecordingListener kept;
             home->addShallowListener(&kept);
             Item::create(home)->destroy();
             home->close();
         }},
        {"partners across models, one closed first",
         [](Model& home, Model& away) {
             Item a = Item::create(home), b = Item::create(away);
             a->setPartner(b);
             home->close();
             // The other model stays open and its item keeps a partner, which is now a proxy for
             // the element of the closed model.
             ASSERT_TRUE(b->getPartner());
             EXPECT_TRUE(b->getPartner()->isProxy());
         }},
        {"far end joined to a transaction open at close",
         [](Model& home, Model& away) {
             Item a = Item::create(home), b = Item::create(away);
             Transaction t = home->beginTransaction(false);
             a->setPartner(b);
             // Only home began a transaction; pairing the items across models drew away into it.
             EXPECT_TRUE(away->isTransactionOpen());
             // Closing home ends the joined transaction in away too, and the uncommitted pairing
             // is undone there.
             home->close();
             EXPECT_FALSE(away->isTransactionOpen());
             EXPECT_FALSE(b->getPartner());
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Both models are local to this block, so their handles are gone before the count is
            // compared.
            Model home = Model::create(u"home"), away = Model::create(u"away");
            c.run(home, away);
        }
        EXPECT_EQ(qm::zero::Model::Impl::getLiveElementImplCount(), baseline);
    }
}

TEST(Models, DuplicateAndNilUuids)
{
    Model model = Model::create();
    Item a = Item::create(model);
    EXPECT_FALSE(a->getUUID().is_nil());
    EXPECT_THROW(Item::create(model, a->getUUID()), qm::zero::DuplicateUuidError);
    // The refused creation left no element behind in the model.
    EXPECT_EQ(model->getElementCount(), 1u);
    Model other = Model::create();
    // A UUID has to be unique within one model only; another model accepts the same one.
    EXPECT_NO_THROW(Item::create(other, a->getUUID()));
}

TEST(Models, ChangesOutsideTransactionsAreCounted)
{
    Model model = Model::create();
    Item a = Item::create(model);
    uint64_t const before = qm::zero::Model::Impl::getUnrecordedChangeCount();
    // Called directly with no transaction open, which the setters would not do since they open
    // their own.
    a->notifyModifying(1);
    EXPECT_EQ(qm::zero::Model::Impl::getUnrecordedChangeCount(), before + 1);
    // The switch is static and affects later tests in the process, so it must be turned off again.
    // The check in between is an EXPECT, which does not leave the test early when it fails.
    qm::zero::Model::Impl::setStrictTransactions(true);
    EXPECT_THROW(a->notifyModifying(1), qm::zero::NoTransactionError);
    qm::zero::Model::Impl::setStrictTransactions(false);
}
