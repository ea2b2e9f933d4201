// Proxies: identities, resolution across models, conversion of references when a model closes.
#include "Support.hpp"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace qm0test;
using qm::zero::ModelElement;
using qm::zero::ProxyId;

namespace {
std::u16string u16text(boost::uuids::uuid const& u)
{
    std::string t = text(u);
    return std::u16string(t.begin(), t.end());
}

struct Models : ::testing::Test {
    Model home = Model::create(u"home");
    Model away = Model::create(u"away");
    Item target = Item::create(away);
    Item holder = Item::create(home);
};
} // namespace

TEST_F(Models, PersistentIdsAndProxyIds)
{
    ProxyId withModel = target->getPersistentProxyId(true);
    ProxyId local = target->getPersistentProxyId(false);
    EXPECT_EQ(withModel.elementId.first, u16text(target->getUUID()));
    EXPECT_EQ(withModel.elementId.second, u"qmtest.Item");
    ASSERT_TRUE(withModel.modelId);
    EXPECT_EQ(*withModel.modelId, u16text(away->getUUID()));
    EXPECT_FALSE(local.modelId);
    EXPECT_TRUE(target->_getPersistentProxyId() == withModel);

    ModelElement proxy = home->createProxy(Item::metaClass(), withModel);
    ASSERT_TRUE(proxy);
    EXPECT_TRUE(proxy->isProxy());
    EXPECT_TRUE(proxy->getProxyId() == withModel);
    EXPECT_EQ(proxy->getMetaClass(), Item::metaClass());
    EXPECT_FALSE(target->getProxyId());
    // Proxies are no content of their model.
    EXPECT_EQ(home->getElementCount(), 1u);
}

TEST_F(Models, ResolutionOfCrossModelProxies)
{
    Item unknown = Item::create(away);
    ProxyId unknownId = unknown->getPersistentProxyId(true);
    unknown->destroy();
    away->clearUndoHistory();
    ProxyId missing = unknownId;
    missing.elementId.first = u"00000000-0000-4000-8000-0000000000ff";

    ModelElement toTarget = home->createProxy(Item::metaClass(), target->getPersistentProxyId(true));
    ModelElement toDestroyed = home->createProxy(Item::metaClass(), unknownId);
    ModelElement toMissing = home->createProxy(Item::metaClass(), missing);
    ModelElement requester = holder.toElement();

    struct Case {
        char const* what;
        ModelElement proxy;
        ModelElement::Impl* expected;
        bool alive;
    } const cases[] = {
        {"live target", toTarget, target.getImpl(), true},
        {"destroyed target", toDestroyed, unknown.getImpl(), false},
        {"unknown element", toMissing, toMissing.getImpl(), true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ModelElement resolved = home->resolveProxy(requester, c.proxy);
        EXPECT_EQ(resolved.getImpl(), c.expected);
        EXPECT_EQ(static_cast<bool>(resolved), c.alive);
        EXPECT_EQ(home->peekResolveProxy(requester, c.proxy).getImpl(), c.expected);
        EXPECT_EQ(home->getResolutionHoldCount(), 0);
    }
    EXPECT_FALSE(home->resolveProxy(requester, ModelElement()).getImpl());
    EXPECT_EQ(home->resolveProxy(requester, requester), requester) << "a non-proxy is its own resolution";

    // Closing the target's model: the proxy resolves to the dead element.
    away->close();
    ModelElement resolved = home->resolveProxy(requester, toTarget);
    EXPECT_EQ(resolved.getImpl(), target.getImpl());
    EXPECT_FALSE(resolved);
}

TEST_F(Models, ResolvingGettersReplaceProxiesThatResolve)
{
    Item placeholder = Item::from(home->createProxy(Item::metaClass(), target->getPersistentProxyId(true)));
    holder->setLink(placeholder);
    EXPECT_EQ(holder->getLink(), target) << "the stored proxy was replaced by the element";
    // A proxy refuses typed setters.
    EXPECT_THROW(placeholder->setName(u"x"), qm::zero::StandinError);
}

TEST_F(Models, ClosingAModelLeavesProxiesBehindInOtherModels)
{
    // holder (home) and target (away) are partners across models.
    holder->setPartner(target);
    ASSERT_EQ(target->getPartner(), holder);
    boost::uuids::uuid const homeId = home->getUUID();
    boost::uuids::uuid const holderId = holder->getUUID();
    ProxyId const expected = holder->getPersistentProxyId(true);
    home->close();

    Item proxy = target->getPartner();
    ASSERT_TRUE(proxy);
    EXPECT_TRUE(proxy->isProxy());
    EXPECT_TRUE(proxy->getProxyId() == expected);
    EXPECT_EQ(proxy->getModelImpl(), away.getImpl());

    // A model re-created with the same identity resolves it again.
    Model again = Model::create(u"home again", homeId);
    Item reborn = Item::create(again, holderId);
    EXPECT_EQ(away->resolveProxy(target.toElement(), proxy.toElement()), reborn.toElement());
    // The partner end does not list the target, so the getter keeps the proxy.
    EXPECT_TRUE(target->getPartner()->isProxy());
    reborn->setPartner(target);
    EXPECT_EQ(target->getPartner(), reborn);
}

TEST_F(Models, ModelCompatibility)
{
    auto& mp = *MetaPackageQmtest::getInstance();
    Folder folder = Folder::create(home);
    // A containment may not reach into another model; a plain reference may, unless restricted.
    EXPECT_THROW(folder->getChildren().push_back(target), qm::zero::IncompatibleModelError);
    EXPECT_THROW(folder->setPinned(target), qm::zero::IncompatibleModelError);
    EXPECT_TRUE(folder->getChildren().empty());
    EXPECT_NO_THROW(holder->setLink(target));
    mp.item_link->setIsCrossModelRestricted(true);
    EXPECT_THROW(holder->setLink(Item::create(away)), qm::zero::IncompatibleModelError);
    mp.item_link->setIsCrossModelRestricted(false);
    EXPECT_EQ(holder->getLink(), target);
    // An empty or dead target is always accepted.
    EXPECT_NO_THROW(holder->checkCompatibleModel(ModelElement(), mp.folder_children));
}

// A paired reference may cross models: the far end's change belongs to the far model's change set,
// which ends with the transaction that caused it.
TEST_F(Models, FarEndInAnotherModelFollowsTheTransactionThatChangedIt)
{
    Item old = Item::create(away);
    target->setPartner(old);
    uint64_t const unrecorded = qm::zero::Model::Impl::getUnrecordedChangeCount();

    struct Case {
        char const* name;
        Model* model; // whose transaction fails
        std::function<void()> change;
    };
    std::vector<Case> const cases = {
        {"setter", &home, [&] { holder->setPartner(target); }},
        {"setter from the other side", &away, [&] { target->setPartner(holder); }},
        {"destroy", &home, [&] { holder->setPartner(target); holder->destroy(); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ModelState const homeBefore = snapshot(home), awayBefore = snapshot(away);
        {
            Transaction t = (*c.model)->beginTransaction(false);
            c.change();
            EXPECT_NE(snapshot(away), awayBefore);
            // ended without commit: the call failed
        }
        EXPECT_EQ(snapshot(home), homeBefore);
        EXPECT_EQ(snapshot(away), awayBefore);
        EXPECT_EQ(target->getPartner(), old);
        EXPECT_EQ(old->getPartner(), target);
        EXPECT_FALSE(holder->getPartner());
        EXPECT_FALSE(away->isTransactionOpen());
    }
    EXPECT_EQ(qm::zero::Model::Impl::getUnrecordedChangeCount(), unrecorded);

    // Committed, the far change is heard in the far model, once the near side has committed too,
    // and undone there.
    RecordingListener listener;
    bool nearDone = false;
    listener.onEach = [&](RecordingListener&, std::shared_ptr<qm::zero::ReportData> const&) {
        nearDone = !home->isTransactionOpen() && holder->getPartner() == target;
        // A listener's own failed change on the near model is its own business.
        Transaction t = home->beginTransaction(false);
        holder->setSize(5);
    };
    away->addShallowListener(&listener);
    ModelState const awayBefore = snapshot(away);
    holder->setPartner(target);
    EXPECT_EQ(qm::zero::Model::Impl::getUnrecordedChangeCount(), unrecorded);
    EXPECT_TRUE(nearDone);
    EXPECT_EQ(holder->getPartner(), target);
    EXPECT_EQ(holder->getSize(), 0);
    ASSERT_EQ(listener.reports.size(), 1u);
    auto const& modified = listener.reports[0]->getModifiedElements();
    EXPECT_NE(std::find(modified.begin(), modified.end(), target.toElement()), modified.end());
    EXPECT_NE(std::find(modified.begin(), modified.end(), old.toElement()), modified.end());
    ASSERT_TRUE(away->canUndo());
    away->undo();
    EXPECT_EQ(snapshot(away), awayBefore);
    away->removeListener(&listener);
}

// A change set that joins a far model before it holds its third record keeps counting its records
// right: every near change after the join is rolled back, undone and redone with the far one.
TEST_F(Models, NearChangesAfterAFarJoinAreAllKept)
{
    std::vector<Item> near;
    for (int i = 0; i < 6; ++i) {
        near.push_back(Item::create(home));
    }
    home->clearUndoHistory();
    away->clearUndoHistory();
    // How many near elements change before the far end does: none, one, two (the records kept in
    // the change set itself), or more.
    for (std::size_t before : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(before);
        ModelState const homeBefore = snapshot(home), awayBefore = snapshot(away);
        auto change = [&] {
            for (std::size_t i = 0; i < before; ++i) {
                near[i]->setSize(static_cast<long>(10 + i));
            }
            holder->setPartner(target);
            for (std::size_t i = before; i < near.size(); ++i) {
                near[i]->setSize(static_cast<long>(10 + i));
            }
        };
        {
            Transaction t = home->beginTransaction(false);
            change();
            t.rollBack();
        }
        EXPECT_EQ(snapshot(home), homeBefore);
        EXPECT_EQ(snapshot(away), awayBefore);

        {
            Transaction t = home->beginTransaction(false);
            change();
            t.commit();
        }
        ModelState const homeAfter = snapshot(home), awayAfter = snapshot(away);
        EXPECT_EQ(near.back()->getSize(), static_cast<long>(10 + near.size() - 1));
        home->undo();
        away->undo();
        EXPECT_EQ(snapshot(home), homeBefore);
        EXPECT_EQ(snapshot(away), awayBefore);
        home->redo();
        away->redo();
        EXPECT_EQ(snapshot(home), homeAfter);
        EXPECT_EQ(snapshot(away), awayAfter);
        home->undo();
        away->undo();
        home->clearUndoHistory();
        away->clearUndoHistory();
    }
}

// A transaction already open on the far model takes the far change; a failure of the near one
// dooms it, so that neither side keeps half of the change.
TEST_F(Models, FarEndJoinsAnOpenTransactionOfTheFarModel)
{
    Transaction outer = away->beginTransaction(false);
    {
        Transaction t = home->beginTransaction(false);
        holder->setPartner(target);
    }
    EXPECT_FALSE(holder->getPartner());
    EXPECT_THROW(outer.commit(), qm::zero::TransactionAborted);
    EXPECT_FALSE(target->getPartner());

    Transaction again = away->beginTransaction(false);
    holder->setPartner(target);
    EXPECT_TRUE(away->isTransactionOpen());
    again.commit();
    EXPECT_EQ(target->getPartner(), holder);
    EXPECT_EQ(holder->getPartner(), target);
}

// The far end's own far end may lie back in the near model: that change belongs to the near
// model's open change set, and no transaction is left open anywhere.
TEST_F(Models, FarEndsThatLeadBackIntoTheNearModel)
{
    Item c = Item::create(home);
    target->setPartner(c); // target (away) and c (home)
    for (bool awayOpen : {false, true}) {
        SCOPED_TRACE(awayOpen ? "far model already in a transaction" : "far model idle");
        ModelState const homeBefore = snapshot(home), awayBefore = snapshot(away);
        Transaction outer;
        if (awayOpen) {
            outer = away->beginTransaction(false);
        }
        {
            Transaction t = home->beginTransaction(false);
            holder->setPartner(target); // target leaves c: back in home
            EXPECT_FALSE(c->getPartner());
        }
        if (awayOpen) {
            EXPECT_THROW(outer.commit(), qm::zero::TransactionAborted);
        }
        EXPECT_FALSE(home->isTransactionOpen());
        EXPECT_FALSE(away->isTransactionOpen());
        EXPECT_EQ(snapshot(home), homeBefore);
        EXPECT_EQ(snapshot(away), awayBefore);

        if (awayOpen) {
            outer = away->beginTransaction(false);
        }
        holder->setPartner(target);
        if (awayOpen) {
            outer.commit();
        }
        EXPECT_FALSE(home->isTransactionOpen());
        EXPECT_FALSE(away->isTransactionOpen());
        EXPECT_EQ(holder->getPartner(), target);
        EXPECT_EQ(target->getPartner(), holder);
        EXPECT_FALSE(c->getPartner());
        target->setPartner(c);
        EXPECT_FALSE(holder->getPartner());
        EXPECT_FALSE(home->isTransactionOpen());
        EXPECT_FALSE(away->isTransactionOpen());
    }
}

// A far change set doomed by an inner transaction left uncommitted there dooms the near one too,
// also when it was joined through another far model.
TEST_F(Models, DoomedFarChangeSetDoomsTheNearOne)
{
    Model third = Model::create(u"third");
    Item old = Item::create(third);
    target->setPartner(old); // target (away) leaves old (third) when it takes holder
    for (Model* doomed : {&away, &third}) {
        SCOPED_TRACE(doomed == &away ? "far model" : "model joined by the far model");
        ModelState const homeBefore = snapshot(home), awayBefore = snapshot(away), thirdBefore = snapshot(third);
        std::size_t const undoDepth = home->getUndoDepth();
        Transaction t = home->beginTransaction(false);
        holder->setPartner(target);
        EXPECT_TRUE(third->isTransactionOpen());
        {
            Transaction inner = (*doomed)->beginTransaction(false);
            Item::create(*doomed);
            // dropped: a failed call on that model
        }
        EXPECT_THROW(t.commit(), qm::zero::TransactionAborted);
        for (Model const* m : {&home, &away, &third}) {
            EXPECT_FALSE((*m)->isTransactionOpen());
        }
        EXPECT_EQ(snapshot(home), homeBefore);
        EXPECT_EQ(snapshot(away), awayBefore);
        EXPECT_EQ(snapshot(third), thirdBefore);
        EXPECT_EQ(home->getUndoDepth(), undoDepth);
    }
}

// A far listener that fails leaves the near commit after both sides committed and the near
// listeners were served.
TEST_F(Models, FailingFarListenerLeavesTheNearCommitAfterEverythingCommitted)
{
    RecordingListener farListener, nearListener;
    farListener.onEach = [](RecordingListener&, std::shared_ptr<qm::zero::ReportData> const&) {
        throw std::runtime_error("far listener");
    };
    away->addShallowListener(&farListener);
    home->addShallowListener(&nearListener);
    EXPECT_THROW(holder->setPartner(target), std::runtime_error);
    EXPECT_EQ(holder->getPartner(), target);
    EXPECT_EQ(target->getPartner(), holder);
    EXPECT_EQ(farListener.reports.size(), 1u);
    EXPECT_EQ(nearListener.reports.size(), 1u);
    EXPECT_FALSE(home->isTransactionOpen());
    EXPECT_FALSE(away->isTransactionOpen());
    away->removeListener(&farListener);
    home->removeListener(&nearListener);
}

// Closing kills every proxy of the model, each leaving the model's proxy register: the cost grows
// with the number of proxies, not with its square.
TEST(ProxyCost, ClosingAModelIsLinearInItsProxies)
{
    Model away = Model::create(u"away");
    Item target = Item::create(away);
    double const growth = growthOverEightfold(2000, [&](std::size_t count) {
        Model home = Model::create(u"home");
        std::vector<ModelElement> proxies;
        for (std::size_t i = 0; i < count; ++i) {
            qm::zero::ProxyId id = target->getPersistentProxyId(true);
            id.elementId.first = u16text(qm::zero::ElementImpl::generateNewUuid());
            proxies.push_back(home->createProxy(Item::metaClass(), id));
        }
        double const seconds = secondsOf([&] { home->close(); });
        for (ModelElement const& p : proxies) {
            EXPECT_FALSE(p);
        }
        return seconds;
    });
    // Linear is 8 and quadratic 64; closing walks memory that outgrows the caches at the larger
    // size, which on a loaded machine pushes a linear close to about 22.
    EXPECT_LT(growth, 32.0);
}
