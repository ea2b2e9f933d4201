#include "corvane/analysis/PropertySetValue.hpp"

#include "corvane/analysis/ValueSet.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>

namespace corvane::analysis {

using namespace internal;
using corvane::internal::NamedElement;

struct PropertySetValue::Impl::Features {
    using Values = Collection<VALUES, placeOf(u"PropertySetValue.values"), &Impl::m_values, &Storage::m_values,
                              &BuilderImpl::m_values, placeOf(u"PropertyValue.parent"), &NamedElement::Impl::getP_Name>;
    using Table = std::tuple<Values>;
    // Not a feature of this class: the value set's map has no far end. The row only names the
    // owner a rename re-files the set value in: a container holding it through `ValueSet.values`.
    using Owner = Container<VALUES, placeOf(u"ValueSet.values"), ValueSet, placeOf(u"ValueSet.values"),
                            &ValueSet::Impl::getValues>;
};

using F = PropertySetValue::Impl::Features;

// --- handle ---

CORVANE_CREATE_DEFINITION(PropertySetValue)

CORVANE_PROPERTY_SET_VALUE_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, PropertySetValue)

// --- the element ---

PropertySetValue::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

// The pending values are children: cascadeCreation makes and files them.
PropertySetValue::Impl::Impl(BuilderImpl& level, boost::uuids::uuid const& uuid) : ElementBase(level.previous(), uuid) {
    constructFields(level);
}

PropertySetValue::Impl::~Impl() { markDeleting(); }

CORVANE_DEFINE_COLLECTION_ACCESSORS(PropertySetValue, ValueMap, Values, Values)

PropertyValue PropertySetValue::Impl::createIntoValues(PropertyValue::BuilderWrapper const& wrapper,
                                                       boost::uuids::uuid const& uuid) {
    return createInto<F::Values>(*this, wrapper, uuid);
}

void PropertySetValue::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Owner>(*this, name, [&] { NamedElement::Impl::setP_Name(name); });
}

// --- builder ---

CORVANE_BUILDER_DEFINITIONS(PropertySetValue)

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(PropertySetValue, NamedElement::Constrainables, CORVANE_PROPERTY_SET_VALUE_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::PropertySetValue, corvane::internal::NamedElement);
