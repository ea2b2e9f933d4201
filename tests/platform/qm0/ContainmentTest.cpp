// Containment routes and the destruction protocol.
#include "Support.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace qm0test;
using qm::zero::ModelElement;

namespace {
MetaPackageQmtest& mp() { return *MetaPackageQmtest::getInstance(); }

struct Tree : ::testing::Test {
    Model model = Model::create(u"tree");
    Folder f1 = Folder::create(model);
    Folder f2 = Folder::create(model);
    Item a = Item::create(model);
    Item b = Item::create(model);

    void SetUp() override
    {
        f1->getChildren().push_back(a);
        f1->getChildren().push_back(b);
    }
};
} // namespace

TEST_F(Tree, ContainerAndFeature)
{
    EXPECT_EQ(a->container(), f1.toElement());
    EXPECT_EQ(a->containmentFeature(), mp().folder_children);
    EXPECT_EQ(a->getOwner(), f1);
    EXPECT_TRUE(f1->isTopLevel());
    EXPECT_FALSE(a->isTopLevel());
}

TEST_F(Tree, EveryMoveKeepsBothEndsInStep)
{
    struct Case {
        char const* what;
        std::function<void(Tree&)> move;
        std::function<void(Tree&)> check;
    } const cases[] = {
        {"typed container setter",
         [](Tree& t) { t.a->setOwner(t.f2); },
         [](Tree& t) {
             EXPECT_EQ(t.f2->getChildren().indexOf(t.a), 0);
             EXPECT_FALSE(t.f1->getChildren().contains(t.a));
         }},
        {"adding to another container's collection",
         [](Tree& t) { t.f2->getChildren().push_back(t.a); },
         [](Tree& t) {
             EXPECT_EQ(t.a->getOwner(), t.f2);
             EXPECT_FALSE(t.f1->getChildren().contains(t.a));
         }},
        {"into a single containment",
         [](Tree& t) { t.f2->setPinned(t.a); },
         [](Tree& t) {
             EXPECT_EQ(t.a->container(), t.f2.toElement());
             EXPECT_EQ(t.a->containmentFeature(), mp().folder_pinned);
             EXPECT_FALSE(t.a->getOwner()) << "held through pinned, not children";
             EXPECT_FALSE(t.f1->getChildren().contains(t.a));
         }},
        {"made uncontained",
         [](Tree& t) { t.a->makeUncontained(); },
         [](Tree& t) {
             EXPECT_TRUE(t.a->isTopLevel());
             EXPECT_FALSE(t.f1->getChildren().contains(t.a));
         }},
        {"removed from the collection",
         [](Tree& t) { t.f1->getChildren().erase(t.a); },
         [](Tree& t) { EXPECT_TRUE(t.a->isTopLevel()); }},
        {"owner cleared",
         [](Tree& t) { t.a->setOwner(Folder()); },
         [](Tree& t) {
             EXPECT_TRUE(t.a->isTopLevel());
             EXPECT_EQ(t.f1->getChildren().size(), 1u);
         }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ModelState before = snapshot(model);
        c.move(*this);
        c.check(*this);
        EXPECT_EQ(b->getOwner(), f1) << "the sibling stays";
        model->undo();
        EXPECT_EQ(snapshot(model), before);
    }
}

TEST_F(Tree, CircularContainmentIsRefusedBeforeAnythingChanges)
{
    ModelState before = snapshot(model);
    EXPECT_THROW(a->checkCircularContainment(a.toElement()), qm::zero::CircularContainmentError);
    EXPECT_NO_THROW(a->checkCircularContainment(f2.toElement()));
    EXPECT_THROW(f1->checkCircularContainment(a.toElement()), qm::zero::CircularContainmentError);
    // Through the framework's containment route, inside a transaction: it dooms the transaction.
    Transaction t = model->beginTransaction(false);
    EXPECT_THROW(a->_setContainedByThis(f1.getImpl(), mp().folder_pinned), qm::zero::CircularContainmentError);
    t.commit();
    EXPECT_EQ(snapshot(model), before);
}

namespace {
// Properties made while models exist, in the meta registry's model, kept by the open transaction
// and gone with it (rolled back, then their last handles dropped).
struct LateProperties {
    qm::zero::meta::MetaRegistry* registry = qm::zero::meta::MetaRegistry::getInstance();
    std::lock_guard<std::recursive_mutex> lock{registry->getMutex()};
    Transaction transaction = registry->getModel()->beginTransaction(false);
    std::vector<qm::zero::meta::Property> made;

    qm::zero::meta::Property const& make()
    {
        made.emplace_back(new qm::zero::meta::Property::Impl(registry->getModel(), boost::uuids::uuid()));
        return made.back();
    }
    ~LateProperties()
    {
        transaction.rollBack();
    }
};
} // namespace

TEST_F(Tree, EachElementNamesItsOwnContainmentFeatureThroughUndoAndRedo)
{
    using qm::zero::meta::Property;
    // A property that went before these were made leaves its number to one of them.
    {
        LateProperties gone;
        gone.make();
    }
    LateProperties late;
    std::vector<Property> features{mp().folder_children, mp().folder_pinned};
    for (int i = 0; i < 30; ++i) {
        features.push_back(late.make());
    }
    // Two elements moved in every step, through different properties of either folder; the
    // framework's own move records the old container, feature and index.
    Item x = Item::create(model);
    Item y = Item::create(model);
    struct Place {
        ModelElement container;
        Property feature;
        unsigned long index;
        bool operator==(Place const&) const = default;
    };
    auto placeOf = [](Item const& item) {
        return Place{item->container(), item->containmentFeature(), item->containmentIndex()};
    };
    std::vector<std::pair<Place, Place>> steps{{placeOf(x), placeOf(y)}};
    for (std::size_t i = 0; i < features.size(); ++i) {
        Place const px{i % 2 ? f1.toElement() : f2.toElement(), features[i], i};
        Place const py{f2.toElement(), features[(i * 7 + 3) % features.size()], 0};
        {
            // Rolled back first: the records put both back where the last step left them.
            Transaction t = model->beginTransaction(false);
            x->basicSetContainer(px.container.getImpl(), px.feature, px.index);
            y->basicSetContainer(py.container.getImpl(), py.feature, py.index);
            x->basicSetContainer(py.container.getImpl(), features[(i + 1) % features.size()], i + 1);
            t.rollBack();
            EXPECT_EQ(placeOf(x), steps.back().first) << i;
            EXPECT_EQ(placeOf(y), steps.back().second) << i;
        }
        Transaction t = model->beginTransaction(false);
        x->basicSetContainer(px.container.getImpl(), px.feature, px.index);
        y->basicSetContainer(py.container.getImpl(), py.feature, py.index);
        t.commit();
        steps.emplace_back(px, py);
    }
    auto expectStep = [&](std::size_t step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(placeOf(x), steps[step].first);
        EXPECT_EQ(placeOf(y), steps[step].second);
    };
    expectStep(steps.size() - 1);
    for (std::size_t step = steps.size() - 1; step-- > 0;) {
        model->undo();
        expectStep(step);
    }
    EXPECT_FALSE(x->containmentFeature().getImpl());
    for (std::size_t step = 1; step < steps.size(); ++step) {
        model->redo();
        expectStep(step);
    }
    // Back to the start: no element is left contained through a property that goes with this test.
    for (std::size_t step = 1; step < steps.size(); ++step) {
        model->undo();
    }
    expectStep(0);
}

// An undo record's old containment feature stays that property while the record lives, also
// when the record holds its last count: a property made later takes another number, so moving
// from the old feature to the new one is a change that stays.
TEST_F(Tree, AnOldFeatureKeepsItsNumberWhileOnlyItsRecordHoldsIt)
{
    Item x = Item::create(model);
    std::size_t const depth = model->getUndoDepth();
    Transaction t;
    {
        LateProperties early;
        qm::zero::meta::Property const& gone = early.make();
        {
            Transaction placing = model->beginTransaction(false);
            x->basicSetContainer(f2.getImpl(), gone, 0);
            placing.commit();
        }
        t = model->beginTransaction(false);
        x->basicSetContainer(nullptr, qm::zero::meta::Property(), ModelElement::Impl::NO_INDEX);
        // Here the property's transaction rolls back and its last handle goes.
    }
    LateProperties late;
    qm::zero::meta::Property const& next = late.make();
    x->basicSetContainer(f2.getImpl(), next, 0);
    t.commit();
    EXPECT_EQ(x->containmentFeature(), next);
    EXPECT_EQ(model->getUndoDepth(), depth + 2) << "the move from the old feature to the new one stays";
    // Out again before the new property goes with this test.
    Transaction out = model->beginTransaction(false);
    x->basicSetContainer(nullptr, qm::zero::meta::Property(), ModelElement::Impl::NO_INDEX);
    out.commit();
}

namespace {
// An item that logs the framework's destruction calls.
struct LoggingItem : Item::Impl {
    using Item::Impl::Impl;
    std::string* log = nullptr;
    void note(char const* s) const
    {
        if (log) {
            *log += s;
            *log += ' ';
        }
    }
    void aboutToDestroy() override { note("about"); Item::Impl::aboutToDestroy(); }
    void notifyDestroying() override { note("notify"); Item::Impl::notifyDestroying(); }
    void disassociateIncoming() override { note("disassociate"); Item::Impl::disassociateIncoming(); }
    void doDestroy(bool a, bool b) override { note("doDestroy"); Item::Impl::doDestroy(a, b); }
    void basicDisassociateAll() override { note("basic"); Item::Impl::basicDisassociateAll(); }
};

Item makeLogging(Model const& model, std::string& log)
{
    Transaction t = model->beginTransaction(false);
    auto* impl = new LoggingItem(model, boost::uuids::uuid());
    impl->log = &log;
    Item item(impl);
    item->notifyCreated();
    t.commit();
    return item;
}
} // namespace

TEST_F(Tree, DestructionRunsItsHooksInOrder)
{
    std::string log;
    Item logged = makeLogging(model, log);
    f2->getChildren().push_back(logged);
    logged->setPartner(b);
    RecordingListener listener;
    model->addShallowListener(&listener);

    logged->destroy();
    EXPECT_EQ(log, "about notify disassociate doDestroy basic ");
    EXPECT_FALSE(logged);
    EXPECT_FALSE(b->getPartner());
    EXPECT_TRUE(f2->getChildren().empty()) << "a destroyed root leaves its container";
    EXPECT_FALSE(logged->container().getImpl());
    ASSERT_EQ(listener.reports.size(), 1u) << "destroy opens and commits its own transaction";
    EXPECT_EQ(listener.reports[0]->getDeletedElements().size(), 1u);
    model->removeListener(&listener);

    // Contained children die with their container, with the same hooks.
    log.clear();
    model->undo();
    EXPECT_TRUE(logged);
    EXPECT_EQ(logged->getOwner(), f2);
    EXPECT_EQ(b->getPartner(), logged);
    f2->destroy();
    EXPECT_EQ(log, "about notify disassociate doDestroy basic ");
    EXPECT_FALSE(logged);
    // A second destroy of a dead element does nothing.
    log.clear();
    logged->destroy();
    EXPECT_EQ(log, "");
}

TEST_F(Tree, CreatedAndDestroyedInOneChangeSetIsReportedNowhere)
{
    RecordingListener listener;
    model->addShallowListener(&listener);
    {
        Transaction t = model->beginTransaction(false);
        Item temp = Item::create(model);
        f2->getChildren().push_back(temp);
        temp->destroy();
        a->setSize(1);
        t.commit();
    }
    ASSERT_EQ(listener.reports.size(), 1u);
    auto const& r = *listener.reports[0];
    EXPECT_TRUE(r.getCreatedElements().empty());
    EXPECT_TRUE(r.getDeletedElements().empty());
    ASSERT_EQ(r.getModifiedElements().size(), 1u) << "f2's children came back to empty";
    EXPECT_EQ(r.getModifiedElements()[0], a.toElement());
    model->removeListener(&listener);
}
