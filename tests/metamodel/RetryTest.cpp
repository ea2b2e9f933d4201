// getInstance while a framework primitive type is missing: it throws "NoSuchType", leaves no
// singleton, no definition in the registry and the registry unlocked, and the next call once the
// type is back defines the whole package. A process of its own: the singleton cannot be undone.

#include "support/MetamodelTables.hpp"
#include "support/MissingTypes.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"
#include "MetaPackageCorvane_property.hpp"
#include "MetaPackageCorvane_services_proxy.hpp"
#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include <boost/uuid/string_generator.hpp>

namespace {

using namespace metamodel_test;
namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;

TEST(FailedDefinition, LeavesNothingBehindAndTheNextCallDefinesThePackageAfresh)
{
    meta::MetaRegistry* const registry = meta::MetaRegistry::getInstance();
    qm::zero::Model::Impl* const model = registry->getModel().getImpl();
    auto const uuid = [](char const* text) { return boost::uuids::string_generator()(text); };
    boost::uuids::uuid const rootUuid = uuid(mm::ROOT_PACKAGE_UUID);
    std::u16string const rootUri = registry->getSchemaBase() + mm::ROOT_PACKAGE_URI_PATH;
    boost::uuids::uuid const nodeInstanceUuid = uuid("0f2a5119-8dcd-367b-bde3-14f065bc4ef0");

    // The imported packages need some of the types withdrawn below; they stand before the first
    // attempt, as they would after any earlier definition in the process.
    MetaPackageCorvane_architecture_model::getInstance();
    MetaPackageCorvane_property::getInstance();
    MetaPackageCorvane_services_proxy::getInstance();

    for (MissingType const& missing : MISSING_TYPES) {
        SCOPED_TRACE(narrow(missing.name));
        ASSERT_TRUE(registry->withdrawPrimitiveType(missing.name));
        try {
            Package::getInstance();
            ADD_FAILURE() << "getInstance went through without the type";
        } catch (NoSuchTypeException const& e) {
            EXPECT_EQ(missingTypeName(e), missing.name);
        }
        expectRegistryLockFreeAndFrozen();
        EXPECT_FALSE(model->isTransactionOpen());
        EXPECT_EQ(registry->countPackagesWithUuid(rootUuid), 0u);
        EXPECT_FALSE(registry->getRootPackage(rootUri));
        EXPECT_FALSE(model->findElement(nodeInstanceUuid)) << "a class of the failed definition is alive";
        ASSERT_TRUE(registry->restorePrimitiveType(missing.name));
    }

    Package* const package = Package::getInstance();
    ASSERT_NE(package, nullptr);
    for (std::size_t place = 0; place < mm::PLACE_COUNT; ++place) {
        EXPECT_TRUE(isFilled(package->getPlace(place))) << "place " << place;
    }
    EXPECT_EQ(registry->countPackagesWithUuid(rootUuid), 1u);
    EXPECT_EQ(registry->getRootPackage(rootUri), package->getPackage(0));
    EXPECT_TRUE(model->findElement(nodeInstanceUuid));
    EXPECT_EQ(Package::getInstance(), package);
    expectRegistryLockFreeAndFrozen();
}

} // namespace
