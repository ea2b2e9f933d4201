/*
 * Lays out the host class for PropertySetMapping as constant tables and passes them to
 * registerWrapper with the package.
 */
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"

#include <corvane/property/PropertySetUsage.hpp>

namespace corvane::analysis::zi {

namespace {

using Impl = PropertySetMapping::Impl;
using Rows = HostClass<PropertySetMapping, u"PropertySetMapping">;

// The model can be read and assigned through its row; usages is given a getter but no setter.
constexpr PropertyRow properties[] = {
    Rows::property<u"instanceModel", &Impl::getInstanceModel, &Impl::setInstanceModel>(),
    Rows::property<u"usages", &Impl::getUsages>(),
};

constexpr ClassTable table = Rows::table(properties, {}, {}, Rows::hostOperations);

} // namespace

void registerPropertySetMappingWrapper(zcos::COSPackage& package) {
    registerWrapper<PropertySetMapping>(package, table);
}

} // namespace corvane::analysis::zi
