#include "corvane/analysis/internal/FirstValueSet.hpp"

namespace corvane::analysis::internal {

PropertyValue firstSetValue(Instance::Impl const& instance, std::u16string const& set, std::u16string const& property) {
    Instance::Impl::ValueSetMap const& valueSets = instance.getPropertyValues();
    if (valueSets.empty()) {
        return PropertyValue();
    }
    ValueSet const first = valueSets.begin()->second;
    if (!first) {
        return PropertyValue();
    }
    PropertySetValue const setValue = first->getValues()[set];
    if (!setValue) {
        return PropertyValue();
    }
    return setValue->getValues()[property];
}

PropertyValue firstSetValue(Instance::Impl const& instance, std::u16string const& key) {
    std::size_t const dot = key.rfind(u'.');
    if (dot == std::u16string::npos) {
        return PropertyValue();
    }
    return firstSetValue(instance, key.substr(0, dot), key.substr(dot + 1));
}

} // namespace corvane::analysis::internal
