// For the executable that runs the enumeration's tests against a woven metamodel before the
// package's weave attaches the enumeration: what the weave does for it, done once here (the
// package path "corvane.analysis", the enumeration in it, its two literals). Nothing is done
// when the metamodel is woven already.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include <qm/zero/meta/MetaRegistry.hpp>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using MP = MetaPackageCorvane_analysis_datamodel;

class WeaveSemantics : public ::testing::Environment {
public:
    void SetUp() override {
        MP const& package = *MP::getInstance();
        qm::zero::meta::Enum const& semantics = package.getEnum(MP::COMPUTATION_SEMANTICS);
        if (!semantics->getLiterals().empty())
            return;
        qm::zero::meta::MetaRegistry* registry = qm::zero::meta::MetaRegistry::getInstance();
        std::lock_guard<std::recursive_mutex> const lock(registry->getMutex());
        qm::zero::Model::Thawer const thawer = qm::zero::Model::Freezer::thaw(registry->getFreezer());
        qm::zero::meta::Package const& analysis = package.getPackage(MP::ANALYSIS_PACKAGE);
        if (!analysis->getParentPackage())
            analysis->setParentPackage(package.getPackage(MP::CORVANE_PACKAGE));
        semantics->setOwningPackage(analysis);
        package.getEnumLiteral(MP::INDEPENDENT)->setParentEnum(semantics);
        package.getEnumLiteral(MP::DEPENDENT)->setParentEnum(semantics);
    }
};

::testing::Environment* const weave = ::testing::AddGlobalTestEnvironment(new WeaveSemantics);

} // namespace
