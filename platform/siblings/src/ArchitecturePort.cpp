#include "corvane/architecture/model/design/ArchitecturePort.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

namespace corvane::architecture::model::design {

CORVANE_SIBLING_HANDLE_DEFINITIONS(ArchitecturePort, MetaPackageCorvane_architecture_model, MetaPackageCorvane_architecture_model::ARCHITECTURE_PORT)

ArchitecturePort ArchitecturePort::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<ArchitecturePort>(model, uuid);
}

ArchitecturePort::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : Port::Impl(model, uuid) {}

ArchitecturePort::Impl::~Impl() = default;

qm::zero::meta::Class ArchitecturePort::Impl::getMetaClass() const { return ArchitecturePort::metaClass(); }

} // namespace corvane::architecture::model::design
