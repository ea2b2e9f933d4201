#include "corvane/analysis/PropertyValue.hpp"

#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/internal/SpecificationLinks.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/property/PropertyUsage.hpp>

namespace corvane::analysis {

using namespace internal;
using corvane::internal::NamedElement;
using services::proxy::ProxySource;

// The feature table (here, not in the header: the container row names the property set value
// class, whose header includes this one).
struct PropertyValue::Impl::Features {
    using Current = Attribute<CURRENT, placeOf(u"PropertyValue.current"), &Impl::m_current, &Storage::m_current,
                              &BuilderImpl::m_current, true>;
    using Parent = Container<PARENT, placeOf(u"PropertyValue.parent"), PropertySetValue,
                             placeOf(u"PropertySetValue.values"), &PropertySetValue::Impl::getValues>;
    using ReadOnly = Attribute<READ_ONLY, placeOf(u"PropertyValue.readOnly"), &Impl::m_readOnly, &Storage::m_readOnly,
                               &BuilderImpl::m_readOnly>;
    using IsDirty = Attribute<IS_DIRTY, placeOf(u"PropertyValue.isDirty"), &Impl::m_isDirty, &Storage::m_isDirty,
                              &BuilderImpl::m_isDirty>;
    using CachedValue =
        Attribute<CACHED_VALUE, placeOf(u"PropertyValue.cachedValue"), &Impl::m_cachedValue, &Storage::m_cachedValue,
                  &BuilderImpl::m_cachedValue, ZeroDefault{}, &Impl::setCachedValue>;
    using Value =
        Attribute<VALUE, placeOf(u"PropertyValue.value"), &Impl::m_value, &Storage::m_value, &BuilderImpl::m_value>;
    using Units =
        Attribute<UNITS, placeOf(u"PropertyValue.units"), &Impl::m_units, &Storage::m_units, &BuilderImpl::m_units>;
    using Dimensions_ = Values<DIMENSIONS, placeOf(u"PropertyValue.dimensions"), &Impl::m_dimensions,
                               &Storage::m_dimensions, &BuilderImpl::m_dimensions>;
    using PropertyUsageProxy =
        Containment<PROPERTY_USAGE_PROXY, placeOf(u"PropertyValue.propertyUsageProxy"), &Impl::m_propertyUsageProxy,
                    &Storage::m_propertyUsageProxy, &BuilderImpl::m_propertyUsageProxy>;
    using Definition = Reference<DEFINITION, placeOf(u"PropertyValue.definition"), &Impl::m_definition,
                                 &Storage::m_definition, &BuilderImpl::m_definition>;
    using Table = std::tuple<Current, Parent, ReadOnly, IsDirty, CachedValue, Value, Units, Dimensions_,
                             PropertyUsageProxy, Definition>;
    using Derived = std::tuple<internal::Derived<placeOf(u"PropertyValue.usage"), &Impl::getUsage, &Impl::setUsage>>;

};

using F = PropertyValue::Impl::Features;

// --- handle ---

CORVANE_CREATE_DEFINITION(PropertyValue)

CORVANE_PROPERTY_VALUE_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, PropertyValue)

// --- the element ---

CORVANE_ELEMENT_CONSTRUCTORS(PropertyValue)

void PropertyValue::Impl::setCurrent(bool current) { setAttribute<F::Current>(*this, current); }
void PropertyValue::Impl::setReadOnly(bool readOnly) { setAttribute<F::ReadOnly>(*this, readOnly); }
void PropertyValue::Impl::setIsDirty(bool isDirty) { setAttribute<F::IsDirty>(*this, isDirty); }
void PropertyValue::Impl::setValue(std::u16string const& value) { setAttribute<F::Value>(*this, value); }
void PropertyValue::Impl::setUnits(std::u16string const& units) { setAttribute<F::Units>(*this, units); }

void PropertyValue::Impl::setCachedValue(zxArray_tag const* array) {
    internal::checkNotProxy(*this);
    // By identity: another pointer, even to an equal array, is a change.
    if (array == m_cachedValue.get()) {
        return;
    }
    qm::zero::Transaction transaction = internal::openTransaction(*this);
    notifyModifying(CACHED_VALUE);
    // The copy is made before the old one goes, so a failed copy leaves the old array in place.
    m_cachedValue = HostArrayCopy(array);
    transaction.commit();
}

PropertySetValue PropertyValue::Impl::getParent() const { return containerOf<F::Parent>(*this); }
bool PropertyValue::Impl::hasParent() const { return isContainedThrough<F::Parent>(*this); }
void PropertyValue::Impl::basicSetParent(PropertySetValue const& parent) {
    internal::basicSetContainer<F::Parent>(*this, parent);
}
void PropertyValue::Impl::setParent(PropertySetValue const& parent) { setContainer<F::Parent>(*this, parent); }

CORVANE_DEFINE_CONTAINMENT_ACCESSORS(PropertyValue, ProxySource, PropertyUsageProxy, PropertyUsageProxy)

AnalysisPropertyDefinition PropertyValue::Impl::getDefinition() const { return resolvedReference<F::Definition>(*this); }
bool PropertyValue::Impl::hasDefinition() const { return static_cast<bool>(m_definition); }
void PropertyValue::Impl::basicSetDefinition(AnalysisPropertyDefinition const& definition) {
    basicSet<F::Definition>(*this, definition);
}
void PropertyValue::Impl::setDefinition(AnalysisPropertyDefinition const& definition) {
    setReference<F::Definition>(*this, definition);
}

void PropertyValue::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { NamedElement::Impl::setP_Name(name); });
}

corvane::property::PropertyUsage PropertyValue::Impl::getUsage() const {
    return linkedElement<corvane::property::PropertyUsage, F::PropertyUsageProxy>(*this, OnLogicError::RAISE);
}

// A usage is identified by its proxy target, not by its own UUID.
void PropertyValue::Impl::setUsage(corvane::property::PropertyUsage const& usage) {
    if (usage) {
        linkThrough<F::PropertyUsageProxy>(*this, usage, usage->getProxy()->getUUID());
    }
}

// --- builder ---

CORVANE_BUILDER_DEFINITIONS(PropertyValue)

void PropertyValue::Impl::BuilderImpl::doAddDimensions(std::initializer_list<unsigned long> sizes) {
    m_dimensions.reserve(m_dimensions.size() + sizes.size());
    m_dimensions.insert(m_dimensions.end(), sizes.begin(), sizes.end());
}

bool PropertyValue::Impl::BuilderImpl::getCurrent() const { return pendingValue<F::Current>(*this); }
bool PropertyValue::Impl::BuilderImpl::getReadOnly() const { return pendingValue<F::ReadOnly>(*this); }
bool PropertyValue::Impl::BuilderImpl::getIsDirty() const { return pendingValue<F::IsDirty>(*this); }
zxArray_tag* PropertyValue::Impl::BuilderImpl::getCachedValue() const {
    return isPending(CACHED_VALUE) ? m_cachedValue.get() : nullptr;
}
std::u16string PropertyValue::Impl::BuilderImpl::getValue() const { return pendingValue<F::Value>(*this); }
std::u16string PropertyValue::Impl::BuilderImpl::getUnits() const { return pendingValue<F::Units>(*this); }
ProxySource PropertyValue::Impl::BuilderImpl::getPropertyUsageProxy() const {
    return createPendingChild<F::PropertyUsageProxy>(*this);
}

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(PropertyValue, NamedElement::Constrainables, CORVANE_PROPERTY_VALUE_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::PropertyValue, corvane::internal::NamedElement);
