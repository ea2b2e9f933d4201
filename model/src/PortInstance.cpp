#include "corvane/analysis/PortInstance.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/internal/SpecificationLinks.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/architecture/model/design/Port.hpp>

namespace corvane::analysis {

using namespace internal;

// The feature table (here, not in the header: the sequences' far end is the connector class,
// whose header includes this one).
struct PortInstance::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_PORT_INSTANCE_FEATURES, PortInstance)
    using Derived = std::tuple<
        internal::Derived<placeOf(u"PortInstance.specification"), &Impl::getSpecification, &Impl::setSpecification>>;
};

using F = PortInstance::Impl::Features;

CORVANE_HANDLE_DEFINITIONS(PortInstance, CORVANE_PORT_INSTANCE_FEATURES)
CORVANE_ELEMENT_CONSTRUCTORS(PortInstance)
CORVANE_FEATURE_DEFINITIONS(CORVANE_PORT_INSTANCE_FEATURES, PortInstance, Instance::Constrainables)

void PortInstance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { Instance::Impl::setP_Name(name); });
}

architecture::model::design::Port PortInstance::Impl::getSpecification() const {
    return linkedElement<architecture::model::design::Port, F::SpecificationProxy>(*this, OnLogicError::NULL_HANDLE);
}
void PortInstance::Impl::setSpecification(architecture::model::design::Port const& target) {
    linkThrough<F::SpecificationProxy>(*this, target, identityOf(target));
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::PortInstance, corvane::analysis::Instance);
