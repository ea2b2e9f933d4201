/*
 * Lays out the host class for PropertySetValue, whose one property is a collection, and registers
 * it with the package.
 */
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"

namespace corvane::analysis::zi {

namespace {

using Impl = PropertySetValue::Impl;
using Rows = HostClass<PropertySetValue, u"PropertySetValue">;

constexpr PropertyRow properties[] = {
    Rows::property<u"values", &Impl::getValues>(),
};

// The property row for values has no setter; creating into it goes through getValuesMutable
// instead of the getter used for reading.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"values", &Impl::getValuesMutable>(),
};

constexpr ClassTable table = Rows::table(properties, createIntos, {}, Rows::hostOperations);

} // namespace

void registerPropertySetValueWrapper(zcos::COSPackage& package) { registerWrapper<PropertySetValue>(package, table); }

} // namespace corvane::analysis::zi
