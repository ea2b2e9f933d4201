#include "corvane/analysis/ConnectorInstance.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/internal/SpecificationLinks.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/architecture/model/design/BaseConnector.hpp>

namespace corvane::analysis {

using namespace internal;

struct ConnectorInstance::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_CONNECTOR_INSTANCE_FEATURES, ConnectorInstance)
    using Derived = std::tuple<internal::Derived<placeOf(u"ConnectorInstance.specification"), &Impl::getSpecification,
                                                 &Impl::setSpecification>>;
};

using F = ConnectorInstance::Impl::Features;

CORVANE_HANDLE_DEFINITIONS(ConnectorInstance, CORVANE_CONNECTOR_INSTANCE_FEATURES)
// The pending ends and parent go through their full setters once the connector is made, so the
// ports and the node list it when the builder returns it.
CORVANE_ELEMENT_CONSTRUCTORS(ConnectorInstance)
CORVANE_FEATURE_DEFINITIONS(CORVANE_CONNECTOR_INSTANCE_FEATURES, ConnectorInstance, Instance::Constrainables)

void ConnectorInstance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { Instance::Impl::setP_Name(name); });
}

architecture::model::design::BaseConnector ConnectorInstance::Impl::getSpecification() const {
    return linkedElement<architecture::model::design::BaseConnector, F::SpecificationProxy>(*this, OnLogicError::NULL_HANDLE);
}
void ConnectorInstance::Impl::setSpecification(architecture::model::design::BaseConnector const& target) {
    linkThrough<F::SpecificationProxy>(*this, target, identityOf(target));
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::ConnectorInstance, corvane::analysis::Instance);
