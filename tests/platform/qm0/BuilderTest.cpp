// Builders and the creation orchestrator: pending bits through the builder chains, the fallback for
// features no level knows, creation in cascade under one orchestrator, and what a failed or
// abandoned creation leaves behind (nothing).
#include "Support.hpp"

#include <gtest/gtest.h>

#include <boost/uuid/string_generator.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qm0test;
using qm::zero::ModelElement;
using Builder = qm::zero::ModelElement::Builder;
using Orchestrator = qm::zero::ModelElement::Builder::Orchestrator;

namespace {

MetaPackageQmtest& mp() { return *MetaPackageQmtest::getInstance(); }

boost::uuids::uuid uuid(char const* text) { return boost::uuids::string_generator()(text); }

// Takes the value type from the property itself, so the value fits the feature it is meant for.
Value text(meta::Property const& p, std::u16string const& v) { return values::text(p->getType(), v); }

// An item builder that counts its own destruction, to see which sub-builders are deleted when.
struct TrackedItemBuilder : Item::Builder {
    // Not owned. The destructor writes through it, so the counter has to outlive the builder and
    // whatever builder or run that one was handed to.
    int* deleted;
    TrackedItemBuilder(Model const& model, int* counter) : Item::Builder(model), deleted(counter) {}
    explicit TrackedItemBuilder(int* counter) : deleted(counter) {}
    ~TrackedItemBuilder() override { ++*deleted; }
};

// Positions come out in ascending order, so a list compared with this result has to be sorted too.
std::vector<std::size_t> setBits(boost::dynamic_bitset<> const& bits)
{
    std::vector<std::size_t> result;
    for (auto i = bits.find_first(); i != bits.npos; i = bits.find_next(i)) {
        result.push_back(i);
    }
    return result;
}

std::vector<std::u16string> childNames(Folder const& folder)
{
    std::vector<std::u16string> names;
    for (Item const& c : folder->getChildren().items()) {
        names.push_back(c->getName());
    }
    return names;
}

// Fixture with one empty model and a listener attached for the length of each test. Changes made
// during a test's own setup are reported as well, so tests either count those reports or clear
// them first.
struct Builders : ::testing::Test {
    Model model = Model::create(u"builders");
    RecordingListener listener;
    // Members are initialised in declaration order, so this count is taken when the fixture's
    // model already exists. It is the baseline that later leak checks compare with.
    int64_t const implsAtStart = Model::Impl::getLiveElementImplCount();

    void SetUp() override { model->addShallowListener(&listener); }
    // The model was given a raw pointer to a member that is destroyed before it, so the listener
    // has to be detached here.
    void TearDown() override { model->removeListener(&listener); }

    // Goes through the metaclass's factory instead of naming a builder type, so the result is null
    // for a class that has no factory and for an empty class handle.
    std::unique_ptr<Builder> builderOf(meta::Class const& cls)
    {
        return meta::Class::Impl::instantiateBuilder(cls, model);
    }
};

} // namespace

TEST_F(Builders, FactoriesMakeABuilderPerConcreteClass)
{
    struct Case {
        char const* what;
        meta::Class cls;
        std::size_t featureCount; // 0: no builder expected
    } const cases[] = {
        {"item", mp().item, Item::Impl::FEATURE_COUNT},
        {"subclass", mp().specialItem, SpecialItem::Impl::FEATURE_COUNT},
        {"folder", mp().folder, Folder::Impl::FEATURE_COUNT},
        {"class without factory", ModelElement::metaClass(), 0},
        {"no class", meta::Class(), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Builder> b = builderOf(c.cls);
        // A class without a factory is answered with a null pointer, not an exception, and there
        // is nothing more to ask of it.
        if (c.featureCount == 0) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getMetaClass(), c.cls);
        EXPECT_EQ(b->getModel(), model);
        // The bits cover the inherited features as well, under one numbering: for a SpecialItem
        // builder the name from Item is bit 1 and its own extra is bit 8.
        EXPECT_EQ(b->getPendingBits().size(), c.featureCount);
        EXPECT_TRUE(b->getPendingBits().none());
        EXPECT_EQ(b->getOrchestrator(), nullptr);
        ModelElement e = b->create();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->getMetaClass(), c.cls);
        EXPECT_EQ(e->getModel(), model);
    }
}

// One SpecialItem builder receives all the values in turn, so the expectations add up from case to
// case instead of starting afresh.
TEST_F(Builders, SetOrAddMarksTheFeatureAtTheLevelThatOwnsIt)
{
    Folder folder = Folder::create(model);
    Item target = Item::create(model);
    std::unique_ptr<Builder> b = builderOf(mp().specialItem);
    struct Case {
        char const* what;
        meta::Property property;
        Value value;
        int bit; // -1: no level knows it, the framework keeps it
    } const cases[] = {
        {"own level", mp().specialItem_extra, text(mp().specialItem_extra, u"x"), 8},
        {"superclass level", mp().item_name, text(mp().item_name, u"first"), 1},
        {"superclass number", mp().item_size, values::integer(mp().item_size->getType(), 42), 2},
        {"superclass reference", mp().item_link, values::element(mp().item_link, target.toElement()), 6},
        {"same attribute again", mp().item_name, text(mp().item_name, u"second"), 1},
        {"container reference", mp().item_owner, values::element(mp().item_owner, folder.toElement()), -1},
    };
    // The expected bits grow as {8}, {1, 8}, {1, 2, 8}, {1, 2, 6, 8}. The second name finds bit 1
    // already listed and changes nothing but the value. The owner sets no bit and raises the
    // fallback count from 0 to 1.
    std::vector<std::size_t> expectedBits;
    std::size_t expectedFallbacks = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        b->setOrAdd(c.property, c.value);
        if (c.bit < 0) {
            ++expectedFallbacks;
        } else if (std::find(expectedBits.begin(), expectedBits.end(), c.bit) == expectedBits.end()) {
            expectedBits.push_back(static_cast<std::size_t>(c.bit));
            std::sort(expectedBits.begin(), expectedBits.end());
        }
        EXPECT_EQ(setBits(b->getPendingBits()), expectedBits);
        EXPECT_EQ(b->getFallbackValues().size(), expectedFallbacks);
    }

    SpecialItem created = SpecialItem::from(b->create());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getExtra(), u"x");
    EXPECT_EQ(created->getName(), u"second");
    EXPECT_EQ(created->getSize(), 42);
    EXPECT_EQ(created->getLink(), target);
    // The kept value is applied once the element exists.
    EXPECT_EQ(created->container(), folder.toElement());
    EXPECT_TRUE(folder->getChildren().contains(created));
    // ... and in the creation's change set.
    ASSERT_EQ(listener.reports.size(), 3u);
    // Folder::create and Item::create at the top of the test account for the first two reports, so
    // the builder's own is the last one.
    EXPECT_EQ(listener.reports.back()->getCreatedElements(), std::vector<ModelElement>{created.toElement()});
}

// Follows the ownership of sub-builders: setOrAdd empties the caller's pointer in all cases, and
// the counter tells whether the builder was kept or deleted on the spot.
TEST_F(Builders, SubBuildersAreTakenOnlyByAConformingContainment)
{
    int deleted = 0;
    std::unique_ptr<Builder> b = builderOf(mp().folder);
    struct Case {
        char const* what;
        meta::Property property;
        std::function<std::unique_ptr<Builder>()> make;
        int bit;          // -1: refused
        int deletedAfter; // tracked builders deleted so far
    } const cases[] = {
        {"item into children", mp().folder_children, [&] { return std::make_unique<TrackedItemBuilder>(&deleted); }, 2, 0},
        {"subclass into children", mp().folder_children, [] { return std::make_unique<SpecialItem::Builder>(); }, 2, 0},
        {"item into the single containment", mp().folder_pinned,
         [&] { return std::make_unique<TrackedItemBuilder>(&deleted); }, 3, 0},
        {"single containment again", mp().folder_pinned, [&] { return std::make_unique<TrackedItemBuilder>(&deleted); },
         3, 1},
        {"class of another type", mp().folder_children, [] { return std::make_unique<Folder::Builder>(); }, -1, 1},
        {"not a containment", mp().folder_title, [&] { return std::make_unique<TrackedItemBuilder>(&deleted); }, -1, 2},
        {"no builder", mp().folder_children, [] { return std::unique_ptr<Builder>(); }, -1, 2},
    };
    // The tracked deletions add up: the second pinned builder leaves one of the two alive (1), and
    // the one offered to the title is deleted (2). The refused Folder builder has no counter, so
    // that case leaves the number at 1.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied before the call, because a refused builder must leave the pending bits exactly as
        // they were.
        boost::dynamic_bitset<> before = b->getPendingBits();
        std::unique_ptr<Builder> sub = c.make();
        b->setOrAdd(c.property, sub);
        // Taken or deleted: the caller's pointer is empty either way.
        EXPECT_EQ(sub, nullptr);
        boost::dynamic_bitset<> expected = before;
        if (c.bit >= 0) {
            expected.set(static_cast<std::size_t>(c.bit));
        }
        EXPECT_EQ(b->getPendingBits(), expected);
        EXPECT_EQ(deleted, c.deletedAfter);
    }
    // Refused builders are dropped, unlike plain values for unknown features, which are kept for
    // later.
    EXPECT_TRUE(b->getFallbackValues().empty());

    Folder folder = Folder::from(b->create());
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->getChildren().size(), 2u);
    // Children follow the order in which their builders were added: the plain item first, then the
    // subclass. The negative check is needed because a SpecialItem would also pass as an Item.
    EXPECT_TRUE(Item::from(folder->getChildren().items()[0].toElement()));
    EXPECT_FALSE(SpecialItem::from(folder->getChildren().items()[0].toElement()));
    EXPECT_TRUE(SpecialItem::from(folder->getChildren().items()[1].toElement()));
    ASSERT_TRUE(folder->getPinned());
    for (Item const& child : {folder->getChildren().items()[0], folder->getChildren().items()[1], folder->getPinned()}) {
        EXPECT_EQ(child->container(), folder.toElement());
        EXPECT_EQ(child->getModel(), model);
    }
    b.reset();
    // Four tracked builders were made. Two went during the loop; the child and the remaining
    // pinned one belong to b and are gone once b is.
    EXPECT_EQ(deleted, 4);
}

// With no orchestrator around it, create() brackets the whole cascade itself, so the folder and
// its three children make one report and one undo step.
TEST_F(Builders, CreationOutsideAnOrchestrationCommitsOneChangeSet)
{
    boost::uuids::uuid const requested = uuid("6b1a0000-0000-4000-8000-000000000001");
    Folder::Builder b(model);
    b.setOrAdd(mp().folder_title, text(mp().folder_title, u"root"));
    for (char16_t const* name : {u"one", u"two", u"three"}) {
        std::unique_ptr<Builder> child = std::make_unique<Item::Builder>();
        child->setOrAdd(mp().item_name, text(mp().item_name, name));
        b.setOrAdd(mp().folder_children, child);
    }
    // Read right before the creation, so that the difference afterwards is the creation's alone.
    std::size_t const undoDepth = model->getUndoDepth();

    Folder folder = Folder::from(b.create(requested));
    ASSERT_TRUE(folder);
    // The run that create() used for itself must not stay attached to the builder.
    EXPECT_EQ(b.getOrchestrator(), nullptr);
    EXPECT_FALSE(model->isTransactionOpen());
    EXPECT_EQ(folder->getUUID(), requested);
    EXPECT_EQ(folder->getTitle(), u"root");
    EXPECT_EQ(childNames(folder), (std::vector<std::u16string>{u"one", u"two", u"three"}));
    // Children are requested with the nil UUID and get fresh, distinct ones.
    std::vector<boost::uuids::uuid> seen{requested};
    // The list starts with the folder's UUID, so a child repeating that one is caught just like
    // two children sharing one.
    for (Item const& c : folder->getChildren().items()) {
        EXPECT_FALSE(c->getUUID().is_nil());
        EXPECT_EQ(std::find(seen.begin(), seen.end(), c->getUUID()), seen.end());
        seen.push_back(c->getUUID());
        EXPECT_EQ(model->findElement(c->getUUID()), c.toElement());
    }

    ASSERT_EQ(listener.reports.size(), 1u);
    std::vector<ModelElement> const& created = listener.reports[0]->getCreatedElements();
    ASSERT_EQ(created.size(), 4u);
    // The container is made before its children; the four elements are the folder and the three
    // items.
    EXPECT_EQ(created[0], folder.toElement());
    // The folder gained children after it was made, but an element created in the same change set
    // counts as created, not as modified.
    EXPECT_TRUE(listener.reports[0]->getModifiedElements().empty());
    EXPECT_EQ(model->getUndoDepth(), undoDepth + 1);

    model->undo();
    // A single undo takes back all four elements, and the handle still held here then tests false.
    EXPECT_EQ(model->getElementCount(), 0u);
    EXPECT_FALSE(folder);
}

TEST_F(Builders, NoCascadeCreatesTheElementAlone)
{
    Folder::Builder b(model);
    std::unique_ptr<Builder> child = std::make_unique<Item::Builder>();
    b.setOrAdd(mp().folder_children, child);
    // With true as the first argument the element is made without running its sub-builders, so the
    // pending child builder yields nothing and the model holds one element instead of two.
    ModelElement e = b.doCreate(true, uuid("6b1a0000-0000-4000-8000-000000000002"));
    ASSERT_TRUE(e);
    EXPECT_EQ(model->getElementCount(), 1u);
    EXPECT_TRUE(Folder::from(e)->getChildren().items().empty());
    EXPECT_FALSE(model->isTransactionOpen());
}

TEST_F(Builders, OrchestratorRunsSubBuildersInItsTransaction)
{
    Folder::Builder root(model);
    // The builders are declared outside the block so that they outlive the run, which allows
    // checking afterwards that it let go of them.
    Item::Builder sub;       // no model: takes the run's
    Item::Builder stranger(model);
    {
        // Constructing the run attaches the root builder and opens the transaction on the root's
        // model; no element is made yet.
        Orchestrator run(root);
        EXPECT_EQ(root.getOrchestrator(), &run);
        EXPECT_TRUE(model->isTransactionOpen());
        run.addBuilder(&sub);
        // A repeated builder and a null one have no effect: the element count of 2 below covers
        // the sub-builder and the root alone.
        run.addBuilder(&sub);
        run.addBuilder(nullptr);
        EXPECT_EQ(sub.getOrchestrator(), &run);
        EXPECT_EQ(sub.getModel(), model);
        EXPECT_EQ(stranger.getOrchestrator(), nullptr);

        // A registered builder that has not created yet is answered with an empty handle, as is
        // one the run does not know.
        EXPECT_FALSE(run.getCreatedElement(&sub));
        ModelElement first = sub.create();
        ASSERT_TRUE(first);
        EXPECT_EQ(run.getCreatedElement(&sub), first);
        // Under the run the builder hands out the element it made already.
        EXPECT_EQ(sub.create(), first);
        // Even an explicit UUID does not force a second element while the run remembers the first.
        EXPECT_EQ(sub.doCreate(false, uuid("6b1a0000-0000-4000-8000-000000000003")), first);
        ModelElement folder = root.create();
        EXPECT_EQ(run.getCreatedElement(&root), folder);
        EXPECT_FALSE(run.getCreatedElement(&stranger));
        EXPECT_EQ(model->getElementCount(), 2u);
        // Nothing is reported before the run commits.
        EXPECT_TRUE(listener.reports.empty());
        run.commit();
        EXPECT_FALSE(model->isTransactionOpen());
        ASSERT_EQ(listener.reports.size(), 1u);
        // The order is that of creation, not of registration: the root was attached first but
        // created last.
        EXPECT_EQ(listener.reports[0]->getCreatedElements(), (std::vector<ModelElement>{first, folder}));
    }
    // Ending the run detaches its builders, so neither is left with a pointer to a destroyed
    // orchestrator.
    EXPECT_EQ(root.getOrchestrator(), nullptr);
    EXPECT_EQ(sub.getOrchestrator(), nullptr);
    EXPECT_EQ(model->getElementCount(), 2u);
    // A later creation with the same builder makes a new element.
    ModelElement again = sub.create();
    // The remembered element belonged to the run, not to the builder, which is why the count now
    // goes from 2 to 3.
    EXPECT_TRUE(again);
    EXPECT_EQ(model->getElementCount(), 3u);
}

// Every way a creation can end without committing: nothing of it remains, nothing is reported and
// nothing can be undone.
TEST_F(Builders, AbandonedOrFailedCreationLeavesNothing)
{
    // Each case gets a fresh scratch model, so no case can hide what another left behind.
    struct Case {
        char const* what;
        std::function<void(Model const&)> run; // may throw
        bool throws;
    } const cases[] = {
        {"orchestrator destroyed uncommitted",
         [](Model const& m) {
             Folder::Builder root(m);
             Item::Builder sub;
             // Declared last and therefore destroyed first, while both builders still exist;
             // without a commit the two elements made below are rolled back.
             Orchestrator run(root);
             run.addBuilder(&sub);
             root.create();
             sub.create();
         },
         false},
        {"kept value that the element refuses",
         [](Model const& m) {
             Item::Builder b(m);
             // No level of an item builder knows the folder's title, so setOrAdd merely keeps the
             // value. The refusal comes later, in create(), when the element already exists and
             // has to be taken back.
             b.setOrAdd(mp().folder_title, text(mp().folder_title, u"not an item feature"));
             b.create();
         },
         true},
        {"kept value of a child that the child refuses",
         [](Model const& m) {
             Folder::Builder b(m);
             std::unique_ptr<Builder> child = std::make_unique<Item::Builder>();
             // The same refusal one level down: the failing child must take the folder with it.
             child->setOrAdd(mp().folder_title, text(mp().folder_title, u"not an item feature"));
             b.setOrAdd(mp().folder_children, child);
             b.create();
         },
         true},
        {"builder without a model",
         [](Model const&) {
             // There is neither a model of its own nor a run to supply one, so create() has
             // nowhere to put the element.
             Item::Builder b;
             b.create();
         },
         true},
        {"outer transaction rolled back",
         [](Model const& m) {
             // The creation joins the transaction that is already open instead of committing on
             // its own, so it succeeds and still disappears with the rollback.
             Transaction outer = m->beginTransaction(false);
             Folder::Builder b(m);
             std::unique_ptr<Builder> child = std::make_unique<Item::Builder>();
             b.setOrAdd(mp().folder_pinned, child);
             ASSERT_TRUE(b.create());
             outer.rollBack();
         },
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner scope ends the model's and the listener's life before the live count is
            // compared; an element kept alive by anything else would then show.
            Model m = Model::create(u"scratch");
            RecordingListener heard;
            m->addShallowListener(&heard);
            if (c.throws) {
                EXPECT_ANY_THROW(c.run(m));
            } else {
                c.run(m);
            }
            EXPECT_EQ(m->getElementCount(), 0u);
            EXPECT_FALSE(m->isTransactionOpen());
            EXPECT_FALSE(m->canUndo());
            EXPECT_TRUE(heard.reports.empty());
            m->removeListener(&heard);
        }
        // The baseline was taken with the fixture's model alive, and that model is still there, so
        // the two numbers have to be equal.
        EXPECT_EQ(Model::Impl::getLiveElementImplCount(), implsAtStart);
    }
}

// A sub-builder that goes away during the run must not be touched by the commit.
TEST_F(Builders, SubBuilderDestroyedDuringTheRunIsForgotten)
{
    Folder::Builder root(model);
    Orchestrator run(root);
    // Serves as a lookup key alone. Once the block ends it points to a destroyed builder and must
    // not be dereferenced.
    Builder const* gone = nullptr;
    {
        Item::Builder sub;
        run.addBuilder(&sub);
        // The item builder keeps a value for the owner instead of marking a bit, so this builder
        // carries a kept value when it disappears before the commit.
        sub.setOrAdd(mp().item_owner, values::element(mp().item_owner, ModelElement()));
        ASSERT_TRUE(sub.create());
        gone = &sub;
    }
    EXPECT_FALSE(run.getCreatedElement(gone));
    root.create();
    run.commit();
    // Forgetting the builder does not undo its work: the item it made is committed together with
    // the root folder.
    EXPECT_EQ(model->getElementCount(), 2u);
}

TEST_F(Builders, CreateIntoGivesTheBuilderTheContainersModel)
{
    Folder folder = Folder::create(model);
    // Drops the report of the folder's own creation, so that what follows counts
    // createIntoChildren alone.
    listener.reports.clear();
    Item::Builder b;
    b.setOrAdd(mp().item_name, text(mp().item_name, u"child"));
    // The builder has no model at this point; the container hands over its own before the item is
    // made.
    Item child = folder->createIntoChildren(b);
    ASSERT_TRUE(child);
    EXPECT_EQ(b.getModel(), model);
    EXPECT_EQ(child->getName(), u"child");
    EXPECT_EQ(folder->getChildren().items(), std::vector<Item>{child});
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0]->getCreatedElements(), std::vector<ModelElement>{child.toElement()});
    // Here the folder existed before the change, so it is reported as modified, unlike a folder
    // made in the same creation.
    ASSERT_EQ(listener.reports[0]->getModifiedElements(), std::vector<ModelElement>{folder.toElement()});
}

// A child builder bound to another model: either the child is made in the container's model, or the
// creation fails; an element left behind in the other model, created outside any transaction, would
// outlive the failed creation.
TEST_F(Builders, ChildBuilderOfAnotherModelLeavesNothingBehind)
{
    Model other = Model::create(u"other");
    Folder::Builder b(model);
    std::unique_ptr<Builder> child = std::make_unique<Item::Builder>(other);
    b.setOrAdd(mp().folder_children, child);
    // Both outcomes pass, but an exception of another type fails the test.
    try {
        Folder folder = Folder::from(b.create());
        ASSERT_EQ(folder->getChildren().size(), 1u);
        EXPECT_EQ(folder->getChildren().items()[0]->getModel(), model);
    } catch (qm::zero::IncompatibleModelError const&) {
        // A refusal has to be complete: the folder, whose own builder was in order, must be gone
        // too.
        EXPECT_EQ(model->getElementCount(), 0u);
        EXPECT_TRUE(listener.reports.empty());
    }
    // Checked whichever way the creation went.
    EXPECT_EQ(other->getElementCount(), 0u);
    EXPECT_FALSE(other->canUndo());
}

// The run files and finds each builder's element by hash, and a builder that goes leaves in O(1):
// one run is linear in its builders.
TEST(BuilderCost, ARunIsLinearInItsBuilders)
{
    double const growth = growthOverEightfold(2000, [](std::size_t count) {
        // The model and the builders are made outside the timed part, so the measurement covers
        // the run and the builders' departure.
        Model model = Model::create(u"m");
        Folder::Builder root(model);
        std::vector<std::unique_ptr<Item::Builder>> subs;
        for (std::size_t i = 0; i < count; ++i) {
            subs.push_back(std::make_unique<Item::Builder>());
        }
        return secondsOf([&] {
            Orchestrator run(root);
            for (auto& sub : subs) {
                run.addBuilder(sub.get());
                sub->create();
            }
            for (auto& sub : subs) {
                EXPECT_TRUE(run.getCreatedElement(sub.get()));
            }
            run.commit();
            // Cleared while the run is still in scope, so each builder has to leave the run's
            // table and that cost is measured too.
            subs.clear();
        });
    });
    // Over an eightfold size, linear cost grows about 8 times and quadratic cost about 64 times.
    // The limit of 20 separates the two and leaves room for timing noise.
    EXPECT_LT(growth, 20.0);
}
