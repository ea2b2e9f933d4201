#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"

namespace corvane::analysis::zi {

namespace {

using Impl = PropertySetValue::Impl;

PropertyRow const properties[] = {
    {"values", 0, &makeProperty<PropertySetValue, &Impl::getValues>},
};

CreateIntoRow const createIntos[] = {
    {"createIntoValues", hostClassOf<PropertyValue>(), &makeCreateInto<PropertyValue, &Impl::getValuesMutable>},
};

constexpr DeclaredName declared[] = {
    {"setPropertyValue", false}, {"getPropertyValue", false}, {"populate", false},
    {"createFromUsage", true},   {"update", false},
};

ClassTable const table{"PropertySetValue",
                       &PropertySetValue::metaClass,
                       nullptr,
                       false,
                       &makeConstructor<PropertySetValue>,
                       properties,
                       createIntos,
                       {},
                       declared};

} // namespace

void registerPropertySetValueWrapper(zcos::COSPackage& package) { registerWrapper<PropertySetValue>(package, table); }

} // namespace corvane::analysis::zi
