/*
 * Lays out the host class for ValueSet, with its parent set, instance and values, as constant
 * tables and registers it with the package.
 */
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/ValueSet.hpp"

namespace corvane::analysis::zi {

namespace {

using Impl = ValueSet::Impl;
using Rows = HostClass<ValueSet, u"ValueSet">;

constexpr PropertyRow properties[] = {
    Rows::property<u"parentSet", &Impl::getParentSet, &Impl::setParentSet>(),
    Rows::property<u"parentSetUUID", &Impl::getParentSetUUID, &Impl::setParentSetUUID>(),
    Rows::property<u"instance", &Impl::getInstance, &Impl::setInstance>(),
    Rows::property<u"values", &Impl::getValues>(),
};

// values has no setter in its property row, so creation into it takes the collection from
// getValuesMutable.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"values", &Impl::getValuesMutable>(),
};

constexpr ClassTable table = Rows::table(properties, createIntos, {}, Rows::hostOperations, "qm.zero.ModelElement");

} // namespace

void registerValueSetWrapper(zcos::COSPackage& package) { registerWrapper<ValueSet>(package, table); }

} // namespace corvane::analysis::zi
