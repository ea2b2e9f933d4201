/*
 * Describes ModelValueSet to the host with two property rows and registers it with the package.
 */
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/ValueSet.hpp"

namespace corvane::analysis::zi {

namespace {

using Impl = ModelValueSet::Impl;
using Rows = HostClass<ModelValueSet, u"ModelValueSet">;

constexpr PropertyRow properties[] = {
    Rows::property<u"instanceModel", &Impl::getInstanceModel, &Impl::setInstanceModel>(),
    Rows::property<u"valueSets", &Impl::getValueSets>(),
};

// No create-into or method rows are given, and the superclass is written as text, so it is used as
// it stands and not asked of the metamodel.
constexpr ClassTable table = Rows::table(properties, {}, {}, Rows::hostOperations, "qm.zero.ModelElement");

} // namespace

void registerModelValueSetWrapper(zcos::COSPackage& package) { registerWrapper<ModelValueSet>(package, table); }

} // namespace corvane::analysis::zi
