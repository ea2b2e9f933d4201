#include "corvane/analysis/Instance.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>

namespace corvane::analysis {

using namespace internal;

CORVANE_ELEMENT_CONSTRUCTORS(Instance)
CORVANE_FEATURE_DEFINITIONS(CORVANE_INSTANCE_FEATURES, Instance, NamedElement::Constrainables)

void Instance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<Features::InstanceModel>(*this, name, [&] { NamedElement::Impl::setP_Name(name); });
}

ValueSet Instance::Impl::firstValueSet() const {
    if (!hasPropertyValues()) {
        return ValueSet();
    }
    auto const& sets = getPropertyValues().elements();
    return sets.empty() ? ValueSet() : sets.begin()->second;
}

namespace {

// The property value named "set.property" (split at the last dot) in the first value set.
PropertyValue namedValue(Instance::Impl const& instance, std::u16string const& name) {
    ValueSet const set = instance.firstValueSet();
    if (!set) {
        return PropertyValue();
    }
    std::size_t const dot = name.rfind(u'.');
    if (dot == std::u16string::npos) {
        return PropertyValue();
    }
    PropertySetValue const setValue = set->getValues()[name.substr(0, dot)];
    if (!setValue) {
        return PropertyValue();
    }
    return setValue->getValues()[name.substr(dot + 1)];
}

} // namespace

zxArray_tag* Instance::Impl::getCachedValue(std::u16string const& name) const {
    PropertyValue const value = namedValue(*this, name);
    return value ? value->getCachedValue() : nullptr;
}

bool Instance::Impl::hasValue(std::u16string const& name) const { return static_cast<bool>(namedValue(*this, name)); }

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::Instance, corvane::internal::NamedElement);
