#include "corvane/architecture/model/design/VariantComponent.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

namespace corvane::architecture::model::design {

CORVANE_SIBLING_HANDLE_DEFINITIONS(VariantComponent, MetaPackageCorvane_architecture_model, MetaPackageCorvane_architecture_model::VARIANT_COMPONENT)

VariantComponent VariantComponent::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<VariantComponent>(model, uuid);
}

VariantComponent::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : BaseComponent::Impl(model, uuid) {}

VariantComponent::Impl::~Impl() = default;

qm::zero::meta::Class VariantComponent::Impl::getMetaClass() const { return VariantComponent::metaClass(); }

} // namespace corvane::architecture::model::design
