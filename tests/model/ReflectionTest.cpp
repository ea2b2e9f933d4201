// A node's parent by reflection where it is a proxy or dead: the tags decide whether a stored
// proxy resolves, and a dead parent comes back from its own model only. Every feature's plain
// reflection is walked for all classes in EveryFeatureTest.
#include "ModelTest.hpp"

using namespace modeltest;

namespace {

using Reflection = TreeFixture;

} // namespace

// A parent held as a proxy: read unresolved without resolution, resolved (and stored) with it; a
// real element replaces it silently under a non-resolving tag.
TEST_F(Reflection, TagsDecideWhetherAStoredProxyResolves) {
    Model const away = Model::create(u"away");
    NodeInstance const far = NodeInstance::create(away);
    NodeInstance const local = NodeInstance::create(away);
    local->setParent(far);
    NodeInstance const farProxy = proxyOf(away, far);
    local->basicSetParent(farProxy);
    meta::Property const& parent = property(130);

    EXPECT_EQ(elementIn(local->getPropertyValue(parent, Tag::IN_MEMORY_ONLY)), farProxy.getImpl());
    EXPECT_EQ(elementIn(local->getPropertyValue(parent, Tag::NO_PROXY_RESOLVE)), farProxy.getImpl());
    EXPECT_EQ(local->m_parent.getImpl(), farProxy.getImpl());
    EXPECT_EQ(elementIn(local->getPropertyValue(parent, Tag::PUBLIC_ACCESS)), far.getImpl());
    EXPECT_EQ(local->m_parent.getImpl(), far.getImpl()) << "the resolved parent is stored back";

    NodeInstance const other2 = NodeInstance::create(away);
    local->basicSetParent(farProxy);
    local->setPropertyValue(parent, Value::createElementValue<NodeInstance>(parent, other2), Tag::NO_PROXY_RESOLVE);
    EXPECT_EQ(local->m_parent.getImpl(), other2.getImpl());
    EXPECT_EQ(other2->getChildren()[u""].getImpl(), local.getImpl());
}

TEST_F(Reflection, DeadParentsComeBackFromTheirOwnModelOnly) {
    NodeInstance const parentHere = node(u"p");
    NodeInstance const child = node(u"c", parentHere);
    Model const away = Model::create(u"away");
    NodeInstance const parentThere = NodeInstance::create(away);
    NodeInstance const crossChild = node(u"cross");
    crossChild->setParent(parentThere);

    parentHere->destroy(); // the child lets go of it
    child->basicSetParent(parentHere);
    EXPECT_EQ(child->getParent().getImpl(), parentHere.getImpl()) << "a dead parent of the same model stays";
    EXPECT_FALSE(child->hasParent());

    parentThere->destroy();
    crossChild->basicSetParent(parentThere);
    EXPECT_EQ(crossChild->getParent().getImpl(), nullptr) << "a dead parent of another model is dropped";
    EXPECT_EQ(crossChild->m_parent.getImpl(), nullptr);
}
