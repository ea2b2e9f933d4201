#include "corvane/analysis/PropertySetMapping.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>

namespace corvane::analysis {

using namespace internal;
using corvane::internal::NamedElement;
using property::PropertySetUsage;

using F = PropertySetMapping::Impl::Features;

CORVANE_HANDLE_DEFINITIONS(PropertySetMapping, CORVANE_PROPERTY_SET_MAPPING_FEATURES)
CORVANE_ELEMENT_CONSTRUCTORS(PropertySetMapping)
CORVANE_FEATURE_DEFINITIONS(CORVANE_PROPERTY_SET_MAPPING_FEATURES, PropertySetMapping, NamedElement::Constrainables)

void PropertySetMapping::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::InstanceModel>(*this, name, [&] { NamedElement::Impl::setP_Name(name); });
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::PropertySetMapping, corvane::internal::NamedElement);
