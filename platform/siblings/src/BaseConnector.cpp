#include "corvane/architecture/model/design/BaseConnector.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

namespace corvane::architecture::model::design {

using MP = MetaPackageCorvane_architecture_model;

namespace {
constexpr standin::FeatureRef features[] = {
    {BaseConnector::Impl::SOURCE, MP::BASE_CONNECTOR_SOURCE},
    {BaseConnector::Impl::DESTINATION, MP::BASE_CONNECTOR_DESTINATION},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(BaseConnector, MetaPackageCorvane_architecture_model,
                                   MetaPackageCorvane_architecture_model::BASE_CONNECTOR)

BaseConnector::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : internal::Prototypable::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

BaseConnector::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class BaseConnector::Impl::getMetaClass() const { return BaseConnector::metaClass(); }

Port BaseConnector::Impl::getSource() const { return Port::from(elementAt(SOURCE)); }
void BaseConnector::Impl::setSource(Port const& port) { setReferenceAt(SOURCE, port); }
Port BaseConnector::Impl::getDestination() const { return Port::from(elementAt(DESTINATION)); }
void BaseConnector::Impl::setDestination(Port const& port) { setReferenceAt(DESTINATION, port); }

} // namespace corvane::architecture::model::design
