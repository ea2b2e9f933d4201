#include "corvane/architecture/model/design/Adaptation.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

namespace corvane::architecture::model::design {

CORVANE_SIBLING_HANDLE_DEFINITIONS(Adaptation, MetaPackageCorvane_architecture_model, MetaPackageCorvane_architecture_model::ADAPTATION)

Adaptation Adaptation::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<Adaptation>(model, uuid);
}

Adaptation::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : BaseComponent::Impl(model, uuid) {}

Adaptation::Impl::~Impl() = default;

qm::zero::meta::Class Adaptation::Impl::getMetaClass() const { return Adaptation::metaClass(); }

} // namespace corvane::architecture::model::design
