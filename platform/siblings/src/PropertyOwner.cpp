#include "corvane/property/PropertyOwner.hpp"

#include "MetaPackageCorvane_property.hpp"

namespace corvane::property {

CORVANE_SIBLING_HANDLE_DEFINITIONS(PropertyOwner, MetaPackageCorvane_property, MetaPackageCorvane_property::PROPERTY_OWNER)

PropertyOwner::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : internal::NamedElement::Impl(model, uuid)
{
}

PropertyOwner::Impl::~Impl() = default;

qm::zero::meta::Class PropertyOwner::Impl::getMetaClass() const { return PropertyOwner::metaClass(); }

} // namespace corvane::property
