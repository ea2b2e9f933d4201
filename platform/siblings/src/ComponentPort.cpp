#include "corvane/architecture/model/design/ComponentPort.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

namespace corvane::architecture::model::design {

using MP = MetaPackageCorvane_architecture_model;

namespace {
constexpr standin::FeatureRef features[] = {
    {ComponentPort::Impl::ARCHITECTURE_PORT, MP::COMPONENT_PORT_ARCHITECTURE_PORT}};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(ComponentPort, MetaPackageCorvane_architecture_model,
                                   MetaPackageCorvane_architecture_model::COMPONENT_PORT)

ComponentPort ComponentPort::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<ComponentPort>(model, uuid);
}

ComponentPort::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : Port::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

ComponentPort::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class ComponentPort::Impl::getMetaClass() const { return ComponentPort::metaClass(); }

ArchitecturePort ComponentPort::Impl::getArchitecturePort() const
{
    return ArchitecturePort::from(elementAt(ARCHITECTURE_PORT));
}

void ComponentPort::Impl::setArchitecturePort(ArchitecturePort const& port) { setReferenceAt(ARCHITECTURE_PORT, port); }

} // namespace corvane::architecture::model::design
