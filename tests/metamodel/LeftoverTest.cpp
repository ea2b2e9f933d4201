// A registry model that already holds an element with the root package's identity, left by an
// earlier definition whose singleton is gone. Each case runs in a process of its own (see
// CMakeLists.txt): the first definition of the process meets the leftover.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include "qm/zero/Model.hpp"
#include "qm/zero/meta/MetaRegistry.hpp"

#include <gtest/gtest.h>

#include <boost/uuid/string_generator.hpp>

#include <mutex>

namespace {

namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;

boost::uuids::uuid const rootUuid = boost::uuids::string_generator()("194fec62-e6af-3ca1-a6f7-b72626d86bce");

meta::MetaRegistry* registry() { return meta::MetaRegistry::getInstance(); }
std::u16string rootUri() { return registry()->getSchemaBase() + u"/qm0/corvane_analysis_datamodel/19700101"; }

// Runs the step in a committed definition transaction of its own on the registry's model.
template <class Step> void defineInRegistry(Step const& step)
{
    std::lock_guard<std::recursive_mutex> const lock(registry()->getMutex());
    qm::zero::Model::Thawer const thawer = registry()->getFreezer().thaw();
    qm::zero::Transaction transaction = registry()->getModel()->beginTransaction(true);
    step();
    transaction.commit();
}

TEST(LeftoverRootPackage, IsUnregisteredAndDestroyedSoThatOnePackageWithTheIdentityRemains)
{
    meta::Package old;
    meta::Package oldChild;
    defineInRegistry([&] {
        old = meta::Package::create(registry()->getModel(), rootUuid);
        old->setUri(rootUri());
        oldChild = meta::Package::create(registry()->getModel(), boost::uuids::uuid());
        oldChild->setName(u"corvane");
        oldChild->setParentPackage(old);
    });
    registry()->registerRootPackage(old);
    ASSERT_EQ(registry()->countPackagesWithUuid(rootUuid), 1u);

    Package* const package = Package::getInstance();

    meta::Package const& root = package->getPackage(0);
    EXPECT_NE(root, old);
    EXPECT_FALSE(old) << "the leftover is still alive";
    EXPECT_FALSE(oldChild) << "what hung on the leftover is still alive";
    EXPECT_TRUE(root);
    EXPECT_EQ(root->getUUID(), rootUuid);
    EXPECT_EQ(registry()->countPackagesWithUuid(rootUuid), 1u);
    EXPECT_EQ(registry()->getRootPackage(rootUri()), root);
    std::size_t registered = 0;
    for (meta::Package const& p : registry()->getRootPackages()) {
        registered += p->getUri() == rootUri() ? 1 : 0;
    }
    EXPECT_EQ(registered, 1u);
}

// An element of another kind under the root identity would block the new package just the same;
// it is destroyed without being taken for a package.
TEST(LeftoverRootPackage, ElementOfAnotherKindUnderTheIdentityIsDestroyedToo)
{
    meta::PrimitiveType foreign;
    defineInRegistry([&] {
        foreign = meta::PrimitiveType::create(registry()->getModel(), rootUuid);
        foreign->setName(u"NotAPackage");
    });
    ASSERT_TRUE(foreign);

    Package* const package = Package::getInstance();

    EXPECT_FALSE(foreign);
    EXPECT_EQ(package->getPackage(0)->getUUID(), rootUuid);
    EXPECT_EQ(registry()->countPackagesWithUuid(rootUuid), 1u);
    EXPECT_EQ(registry()->getRootPackage(rootUri()), package->getPackage(0));
}

} // namespace
