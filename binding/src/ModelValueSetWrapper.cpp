#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/ValueSet.hpp"

namespace corvane::analysis::zi {

namespace {

using Impl = ModelValueSet::Impl;

PropertyRow const properties[] = {
    {"instanceModel", 0, &makeProperty<ModelValueSet, &Impl::getInstanceModel, &Impl::setInstanceModel>},
    {"valueSets", 0, &makeProperty<ModelValueSet, &Impl::getValueSets>},
};

constexpr DeclaredName declared[] = {
    {"setPropertyValue", false},
    {"getPropertyValue", false},
    {"newModelValueSet", true},
    {"addInstanceValueSet", false},
    {"getPropertyUsagesForInstance", false},
};

ClassTable const table{"ModelValueSet",
                       &ModelValueSet::metaClass,
                       "qm.zero.ModelElement",
                       false,
                       &makeConstructor<ModelValueSet>,
                       properties,
                       {},
                       {},
                       declared};

} // namespace

void registerModelValueSetWrapper(zcos::COSPackage& package) { registerWrapper<ModelValueSet>(package, table); }

} // namespace corvane::analysis::zi
