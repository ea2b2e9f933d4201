#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"

#include <corvane/property/PropertyUsage.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

namespace {

using Impl = PropertyValue::Impl;
using services::proxy::ProxySource;

constexpr int CACHED_VALUE_PLACE = 194;

PropertyRow const properties[] = {
    {"current", 0, &makeProperty<PropertyValue, &Impl::getCurrent, &Impl::setCurrent>},
    {"parent", 0, &makeProperty<PropertyValue, &Impl::getParent, &Impl::setParent>},
    {"readOnly", 0, &makeProperty<PropertyValue, &Impl::getReadOnly, &Impl::setReadOnly>},
    {"isDirty", 0, &makeProperty<PropertyValue, &Impl::getIsDirty, &Impl::setIsDirty>},
    {"cachedValue", 0, &makePrimitiveProperty<CACHED_VALUE_PLACE>},
    {"value", 0, &makeProperty<PropertyValue, &Impl::getValue, &Impl::setValue>},
    {"units", 0, &makeProperty<PropertyValue, &Impl::getUnits, &Impl::setUnits>},
    {"propertyUsageProxy", zcos::COSPropInfo::HIDDEN,
     &makeProperty<PropertyValue, &Impl::getPropertyUsageProxy, &Impl::setPropertyUsageProxy>},
    {"definition", 0, &makeProperty<PropertyValue, &Impl::getDefinition, &Impl::setDefinition>},
    {"dimensions", 0, &makeProperty<PropertyValue, &Impl::getDimensions>},
    {"usage", 0, &makeLinkProperty<PropertyValue, &Impl::getUsage, &Impl::setUsage>},
};

CreateIntoRow const createIntos[] = {
    {"createIntoPropertyUsageProxy", hostClassOf<ProxySource>(),
     &makeCreateInto<ProxySource, &Impl::setPropertyUsageProxy>},
};

constexpr DeclaredName declared[] = {
    {"getAsZxArray", false},
    {"setAsZxArray", false},
    {"createFromUsage", true},
    {"update", false},
};

ClassTable const table{"PropertyValue",
                       &PropertyValue::metaClass,
                       nullptr,
                       false,
                       &makeConstructor<PropertyValue>,
                       properties,
                       createIntos,
                       {},
                       declared};

} // namespace

void registerPropertyValueWrapper(zcos::COSPackage& package) { registerWrapper<PropertyValue>(package, table); }

} // namespace corvane::analysis::zi
