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

PropertySetValue PropertySetValue::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid) {
    return createElement<PropertySetValue>(model, uuid);
}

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

PropertySetValue::Impl::ValueMap const& PropertySetValue::Impl::getValues() const {
    return resolvedCollection<F::Values>(*this);
}
PropertySetValue::Impl::ValueMap& PropertySetValue::Impl::getValuesMutable() {
    return resolvedCollection<F::Values>(*this);
}
bool PropertySetValue::Impl::hasValues() const { return hasElements<F::Values>(*this); }

PropertyValue PropertySetValue::Impl::createIntoValues(PropertyValue::BuilderWrapper const& wrapper,
                                                       boost::uuids::uuid const& uuid) {
    return createInto<F::Values>(*this, wrapper, uuid);
}

void PropertySetValue::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Owner>(*this, name, [&] { NamedElement::Impl::setP_Name(name); });
}

// --- builder ---

PropertySetValue::Impl::BuilderImpl::~BuilderImpl() = default;

long PropertySetValue::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property,
                                                     qm::zero::Value const& value) {
    return pendingSetOrAdd<Impl>(*this, property, value);
}
long PropertySetValue::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property, SubBuilder& builder) {
    return pendingSetOrAdd<Impl>(*this, property, builder);
}

PropertySetValue::Builder::Builder(qm::zero::Model const& model)
    : Impl::BuilderBase<Builder>(model, Impl::FEATURE_COUNT) {}
PropertySetValue::Builder::Builder() : Impl::BuilderBase<Builder>(Impl::FEATURE_COUNT) {}
PropertySetValue::Builder::~Builder() = default;
qm::zero::meta::Class PropertySetValue::Builder::getMetaClass() const { return PropertySetValue::metaClass(); }

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(PropertySetValue, NamedElement::Constrainables, CORVANE_PROPERTY_SET_VALUE_QUERYABLE)

} // namespace corvane::analysis

template class corvane::analysis::internal::ElementBase<corvane::analysis::PropertySetValue::Impl,
                                                         corvane::internal::NamedElement::Impl>;
template class corvane::analysis::internal::StorageBase<corvane::analysis::PropertySetValue::Impl,
                                                         corvane::internal::NamedElement::Impl::Storage>;
