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

// --- handle ---

CORVANE_CREATE_DEFINITION(PropertySetMapping)

CORVANE_PROPERTY_SET_MAPPING_QUERYABLE(CORVANE_DEFINE_QUERY_ACCESSOR, PropertySetMapping)

// --- the element ---

CORVANE_ELEMENT_CONSTRUCTORS(PropertySetMapping)

InstanceModel PropertySetMapping::Impl::getInstanceModel() const { return containerOf<F::InstanceModel_>(*this); }
bool PropertySetMapping::Impl::hasInstanceModel() const { return isContainedThrough<F::InstanceModel_>(*this); }
void PropertySetMapping::Impl::basicSetInstanceModel(InstanceModel const& model) {
    internal::basicSetContainer<F::InstanceModel_>(*this, model);
}
void PropertySetMapping::Impl::setInstanceModel(InstanceModel const& model) {
    setContainer<F::InstanceModel_>(*this, model);
}

CORVANE_DEFINE_COLLECTION_ACCESSORS(PropertySetMapping, UsageSet, Usages, Usages)

void PropertySetMapping::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::InstanceModel_>(*this, name, [&] { NamedElement::Impl::setP_Name(name); });
}

PropertySetMapping::Impl::Storage::~Storage() = default;

// --- builder ---

CORVANE_BUILDER_DEFINITIONS(PropertySetMapping)

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(PropertySetMapping, NamedElement::Constrainables, CORVANE_PROPERTY_SET_MAPPING_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::PropertySetMapping, corvane::internal::NamedElement);
