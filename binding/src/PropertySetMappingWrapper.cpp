#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"

#include <corvane/property/PropertySetUsage.hpp>

namespace corvane::analysis::zi {

namespace {

using Impl = PropertySetMapping::Impl;

PropertyRow const properties[] = {
    {"instanceModel", 0, &makeProperty<PropertySetMapping, &Impl::getInstanceModel, &Impl::setInstanceModel>},
    {"usages", 0, &makeProperty<PropertySetMapping, &Impl::getUsages>},
};

ClassTable const table{"PropertySetMapping",
                       &PropertySetMapping::metaClass,
                       nullptr,
                       false,
                       &makeConstructor<PropertySetMapping>,
                       properties,
                       {},
                       {},
                       {}};

} // namespace

void registerPropertySetMappingWrapper(zcos::COSPackage& package) {
    registerWrapper<PropertySetMapping>(package, table);
}

} // namespace corvane::analysis::zi
