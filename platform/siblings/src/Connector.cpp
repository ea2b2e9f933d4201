#include "corvane/architecture/model/design/Connector.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

namespace corvane::architecture::model::design {

CORVANE_SIBLING_HANDLE_DEFINITIONS(Connector, MetaPackageCorvane_architecture_model, MetaPackageCorvane_architecture_model::CONNECTOR)

Connector Connector::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<Connector>(model, uuid);
}

Connector::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : BaseConnector::Impl(model, uuid) {}

Connector::Impl::~Impl() = default;

qm::zero::meta::Class Connector::Impl::getMetaClass() const { return Connector::metaClass(); }

} // namespace corvane::architecture::model::design
