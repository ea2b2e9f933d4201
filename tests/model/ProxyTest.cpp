// Nodes held in another model: their references become proxies when a model closes, and proxies
// resolve back to the live node once its far end holds this node.
#include "ModelTest.hpp"

#include <qm/zero/meta/MetaRegistry.hpp>

using namespace modeltest;

namespace {

std::unique_ptr<ModelElement::Builder> nodeBuilder(Model const& model) {
    return std::make_unique<NodeInstance::Builder>(model);
}

// A parent in one model and its child in another, linked both ways.
struct CrossModel : ::testing::Test {
    Model here = Model::create(u"here");
    Model there = Model::create(u"there");
    NodeInstance parent = NodeInstance::create(here);
    NodeInstance child = NodeInstance::create(there);

    CrossModel() {
        // The framework makes proxies through the class's builder.
        meta::MetaRegistry::getInstance()->registerType(NodeInstance::metaClass(), nullptr, &nodeBuilder);
        child->setP_Name(u"c");
        child->setParent(parent);
    }
};

} // namespace

TEST_F(CrossModel, AParentInAnotherModelIsLinkedBothWays) {
    EXPECT_EQ(parent->getChildren()[u"c"].getImpl(), child.getImpl());
    EXPECT_EQ(child->getParent().getImpl(), parent.getImpl());
    Transaction transaction = there->beginTransaction(false);
    child->setParent(NodeInstance());
    EXPECT_TRUE(parent->getChildren().empty());
    transaction.rollBack();
    EXPECT_EQ(parent->getChildren()[u"c"].getImpl(), child.getImpl()) << "the far end went back with the change";
    EXPECT_EQ(child->getParent().getImpl(), parent.getImpl());
}

TEST_F(CrossModel, ClosingTheParentsModelLeavesTheChildAProxyOfIt) {
    here->close();
    ASSERT_TRUE(child->hasParent());
    EXPECT_TRUE(child->m_parent->isProxy());
    EXPECT_EQ(child->m_parent->getProxyId()->elementId.first, parent->getPersistentProxyId(true).elementId.first);
    EXPECT_TRUE(child->getParent()->isProxy()) << "a proxy that resolves to nothing stays";

    // The parent's model made again under its identity, with the parent filing the child.
    Model const again = Model::create(u"here", parent->getModelImpl()->getUUID());
    NodeInstance const back = NodeInstance::create(again, parent->getUUID());
    childrenOf(back).basicAdd(child);
    EXPECT_EQ(child->getParent().getImpl(), back.getImpl());
    EXPECT_FALSE(child->m_parent->isProxy());
}

TEST_F(CrossModel, ClosingTheChildsModelLeavesTheParentAProxyInItsMap) {
    there->close();
    EXPECT_TRUE(childrenOf(parent).elements().empty());
    ASSERT_NE(childrenOf(parent).proxyTable(), nullptr);
    EXPECT_EQ(childrenOf(parent).proxyTable()->size(), 1u);
}

// A proxy of the parent is taken only when the parent's children already hold the child.
TEST_F(CrossModel, AStoredProxyResolvesOnlyToAParentThatHoldsTheChild) {
    NodeInstance const stranger = NodeInstance::create(here);
    struct Case {
        char const* what;
        NodeInstance target;
        bool taken;
    } const cases[] = {{"the parent", parent, true}, {"a node that does not hold the child", stranger, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        NodeInstance const stand = proxyOf(there, c.target);
        child->basicSetParent(stand);
        NodeInstance const got = child->getParent();
        EXPECT_EQ(got.getImpl(), c.taken ? c.target.getImpl() : stand.getImpl());
        EXPECT_EQ(child->m_parent.getImpl(), got.getImpl()) << "what the getter answered is stored";
    }
    child->basicSetParent(parent);
}

TEST_F(CrossModel, AFarEndAnswersWhetherItHoldsAProxyOfAnElement) {
    NodeInstance const stand = proxyOf(there, parent);
    child->basicSetParent(stand);
    EXPECT_TRUE(child->inverseContainsProxyTo(parent, property(130)));
    EXPECT_EQ(child->m_parent.getImpl(), parent.getImpl()) << "the proxy gave way to the element";
    EXPECT_FALSE(child->inverseContainsProxyTo(NodeInstance::create(here), property(130)));
}

// Without conversion every reference is dropped and no proxy id is made; with it the id is made
// once and shared by every feature.
struct Conversion : CrossModel {
    NodeInstance grandchild = NodeInstance::create(here);
    ValueSet set = ValueSet::create(there);

    Conversion() {
        grandchild->setP_Name(u"g");
        grandchild->setParent(child);
        child->getSourceInstancesMutable().push_back(grandchild);
        set->setParentSetUUID(u"s");
        child->getPropertyValuesMutable().insert(set, qm::zero::CollisionResolution::THROW_ON_COLLISION);
    }
};

TEST_F(Conversion, WithoutConversionReferencesAreDroppedAndContainmentsStay) {
    boost::optional<qm::zero::ProxyId> id;
    child->convertReferencesToProxies(false, id);
    EXPECT_FALSE(id);
    EXPECT_FALSE(child->m_parent.getImpl());
    EXPECT_TRUE(childrenOf(child).empty());
    EXPECT_TRUE(sourcesOf(child).empty());
    EXPECT_EQ(valueSetsOf(child).elements().size(), 1u);
    EXPECT_EQ(grandchild->m_parent.getImpl(), child.getImpl()) << "nothing was converted";
}

TEST_F(Conversion, WithConversionFarEndsInOtherModelsHoldProxies) {
    boost::optional<qm::zero::ProxyId> id;
    child->convertReferencesToProxies(true, id);
    ASSERT_TRUE(id);
    EXPECT_TRUE(*id == child->_getPersistentProxyId()) << "made once, shared by the child's features";
    EXPECT_TRUE(grandchild->m_parent->isProxy());
    ASSERT_NE(childrenOf(parent).proxyTable(), nullptr);
    EXPECT_EQ(childrenOf(parent).proxyTable()->size(), 1u);
    EXPECT_TRUE(childrenOf(parent).elements().empty());
}
