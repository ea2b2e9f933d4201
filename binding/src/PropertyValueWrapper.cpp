/*
 * Describes the host class for PropertyValue in constant tables and registers it with the package.
 * Each row names a host property and, in nearly every case, the Impl accessors behind it, so a
 * change to an accessor's name or signature has to be matched here.
 */
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"

#include <corvane/property/PropertyUsage.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

namespace {

using Impl = PropertyValue::Impl;
using Rows = HostClass<PropertyValue, u"PropertyValue">;

// cachedValue is declared by name alone, with no accessor; InstanceWrapper::GetCachedValue is the
// method that hands the host a copy of such a value. dimensions has a getter but no setter.
constexpr PropertyRow properties[] = {
    Rows::property<u"current", &Impl::getCurrent, &Impl::setCurrent>(),
    Rows::property<u"parent", &Impl::getParent, &Impl::setParent>(),
    Rows::property<u"readOnly", &Impl::getReadOnly, &Impl::setReadOnly>(),
    Rows::property<u"isDirty", &Impl::getIsDirty, &Impl::setIsDirty>(),
    Rows::property<u"cachedValue">(),
    Rows::property<u"value", &Impl::getValue, &Impl::setValue>(),
    Rows::property<u"units", &Impl::getUnits, &Impl::setUnits>(),
    Rows::property<u"propertyUsageProxy", &Impl::getPropertyUsageProxy, &Impl::setPropertyUsageProxy>(),
    Rows::property<u"definition", &Impl::getDefinition, &Impl::setDefinition>(),
    Rows::property<u"dimensions", &Impl::getDimensions>(),
    Rows::property<u"usage", &Impl::getUsage, &Impl::setUsage>(),
};

// Creating into the proxy property uses the same setter as assigning to it.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"propertyUsageProxy", &Impl::setPropertyUsageProxy>(),
};

constexpr ClassTable table = Rows::table(properties, createIntos, {}, Rows::hostOperations);

} // namespace

void registerPropertyValueWrapper(zcos::COSPackage& package) { registerWrapper<PropertyValue>(package, table); }

} // namespace corvane::analysis::zi
