#include "corvane/analysis/PropertySetValue.hpp"

#include "corvane/analysis/ValueSet.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>

namespace corvane::analysis {

using namespace internal;
using corvane::internal::NamedElement;

struct PropertySetValue::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_PROPERTY_SET_VALUE_FEATURES, PropertySetValue)
    // Not a feature of this class: the value set's map has no far end. The row only names the
    // owner a rename re-files the set value in: a container holding it through `ValueSet.values`.
    using Owner = Container<VALUES, placeOf(u"ValueSet.values"), ValueSet, placeOf(u"ValueSet.values"),
                            &ValueSet::Impl::getValues>;
};

using F = PropertySetValue::Impl::Features;

CORVANE_HANDLE_DEFINITIONS(PropertySetValue, CORVANE_PROPERTY_SET_VALUE_FEATURES)
// The pending values are children: cascadeCreation makes and files them.
CORVANE_ELEMENT_CONSTRUCTORS(PropertySetValue)
CORVANE_FEATURE_DEFINITIONS(CORVANE_PROPERTY_SET_VALUE_FEATURES, PropertySetValue, NamedElement::Constrainables)

void PropertySetValue::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Owner>(*this, name, [&] { NamedElement::Impl::setP_Name(name); });
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::PropertySetValue, corvane::internal::NamedElement);
