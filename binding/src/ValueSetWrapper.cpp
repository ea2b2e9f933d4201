#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/ValueSet.hpp"

namespace corvane::analysis::zi {

namespace {

using Impl = ValueSet::Impl;

PropertyRow const properties[] = {
    {"parentSet", 0, &makeProperty<ValueSet, &Impl::getParentSet, &Impl::setParentSet>},
    {"parentSetUUID", 0, &makeProperty<ValueSet, &Impl::getParentSetUUID, &Impl::setParentSetUUID>},
    {"instance", 0, &makeProperty<ValueSet, &Impl::getInstance, &Impl::setInstance>},
    {"values", 0, &makeProperty<ValueSet, &Impl::getValues>},
};

CreateIntoRow const createIntos[] = {
    {"createIntoValues", hostClassOf<PropertySetValue>(), &makeCreateInto<PropertySetValue, &Impl::getValuesMutable>},
};

constexpr DeclaredName declared[] = {
    {"setPropertyValue", false}, {"getPropertyValue", false}, {"populate", false},    {"isConnector", false},
    {"isPort", false},           {"isComponent", false},      {"getChildren", false},
};

ClassTable const table{"ValueSet",  &ValueSet::metaClass, "qm.zero.ModelElement", false, &makeConstructor<ValueSet>,
                       properties, createIntos,          {},                     declared};

} // namespace

void registerValueSetWrapper(zcos::COSPackage& package) { registerWrapper<ValueSet>(package, table); }

} // namespace corvane::analysis::zi
