// A metapackage first asked for by a static initialiser, before main, as the binding's marshaler
// registration does: the layer above the model must have installed the type weave and the
// listener maker already, so that the package comes out whole and instances can listen.

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/metamodel/ClassRows.hpp"
#include "corvane/analysis/metamodel/OperationRows.hpp"

#include <MetaPackageCorvane_architecture_model.hpp>
#include <corvane/architecture/model/design/Architecture.hpp>
#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>

#include <gtest/gtest.h>

namespace {

namespace meta = qm::zero::meta;
namespace mm = corvane::analysis::metamodel;
using Package = MetaPackageCorvane_analysis_datamodel;

Package const* definedEarly() {
    MetaPackageCorvane_architecture_model::getInstance();
    MetaPackageCorvane_property::getInstance();
    MetaPackageCorvane_services_proxy::getInstance();
    return Package::getInstance();
}

Package const* const early = definedEarly();

TEST(StaticDefinition, APackageDefinedBeforeMainIsWovenWhole) {
    ASSERT_EQ(early, Package::getInstance());
    for (mm::ClassRow const& row : mm::CLASS_ROWS) {
        meta::Class const& cls = early->getClass(row.place);
        EXPECT_NE(cls->getCollectionFactory(), nullptr);
        EXPECT_EQ(cls->getBuilderFactory() == nullptr, row.place == Package::INSTANCE);
    }
    for (mm::OperationRow const& row : mm::OPERATION_ROWS) {
        EXPECT_EQ(early->getOperation(row.place)->getInvoker() != nullptr, row.body == mm::NATIVE_INVOKER);
    }
    EXPECT_NE(early->getEnum(Package::COMPUTATION_SEMANTICS)->getCollectionFactory(), nullptr);
}

TEST(StaticDefinition, AnArchitectureInstanceMakesItsListener) {
    qm::zero::Model const model = qm::zero::Model::create(u"early");
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        corvane::analysis::ArchitectureInstance const instance = corvane::analysis::ArchitectureInstance::create(model);
        instance->createListener(corvane::architecture::model::design::Architecture());
        EXPECT_NE(instance->getListener(), nullptr);
        transaction.commit();
    }
    model->close();
}

} // namespace
