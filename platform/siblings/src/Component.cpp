#include "corvane/architecture/model/design/Component.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

namespace corvane::architecture::model::design {

CORVANE_SIBLING_HANDLE_DEFINITIONS(Component, MetaPackageCorvane_architecture_model, MetaPackageCorvane_architecture_model::COMPONENT)

Component Component::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<Component>(model, uuid);
}

Component::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : BaseComponent::Impl(model, uuid) {}

Component::Impl::~Impl() = default;

qm::zero::meta::Class Component::Impl::getMetaClass() const { return Component::metaClass(); }

} // namespace corvane::architecture::model::design
