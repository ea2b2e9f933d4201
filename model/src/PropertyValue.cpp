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

// The feature table (here, not in the header: the container row names the property set value
// class, whose header includes this one).
struct PropertyValue::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_PROPERTY_VALUE_FEATURES, PropertyValue)
    using Derived = std::tuple<internal::Derived<placeOf(u"PropertyValue.usage"), &Impl::getUsage, &Impl::setUsage>>;
};

using F = PropertyValue::Impl::Features;

CORVANE_HANDLE_DEFINITIONS(PropertyValue, CORVANE_PROPERTY_VALUE_FEATURES)
CORVANE_ELEMENT_CONSTRUCTORS(PropertyValue)
CORVANE_FEATURE_DEFINITIONS(CORVANE_PROPERTY_VALUE_FEATURES, PropertyValue, NamedElement::Constrainables)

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

void PropertyValue::Impl::BuilderImpl::doAddDimensions(std::initializer_list<unsigned long> sizes) {
    m_dimensions.reserve(m_dimensions.size() + sizes.size());
    m_dimensions.insert(m_dimensions.end(), sizes.begin(), sizes.end());
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::PropertyValue, corvane::internal::NamedElement);
