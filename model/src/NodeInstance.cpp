#include "corvane/analysis/NodeInstance.hpp"

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/internal/SpecificationLinks.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>

namespace corvane::analysis {

using namespace internal;
using corvane::internal::NamedElement;

using F = NodeInstance::Impl::Features;

static_assert(fillsSeldomBlock<NodeInstance::Impl, &NodeInstance::Impl::m_seldom>(),
              "a node's seldom collections fill Instance's block");
static_assert(sizeof(void*) != 8 || sizeof(NodeInstance::Impl) <= 120, "a node grew past its allocator block");

CORVANE_HANDLE_DEFINITIONS(NodeInstance, CORVANE_NODE_INSTANCE_FEATURES)
CORVANE_ELEMENT_CONSTRUCTORS(NodeInstance)
CORVANE_FEATURE_DEFINITIONS(CORVANE_NODE_INSTANCE_FEATURES, NodeInstance, Instance::Constrainables)

void NodeInstance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { Instance::Impl::setP_Name(name); });
}

architecture::model::design::BaseComponent NodeInstance::Impl::getSpecification() const {
    return linkedElement<architecture::model::design::BaseComponent, F::SpecificationProxy>(*this,
                                                                                            OnLogicError::NULL_HANDLE);
}

void NodeInstance::Impl::setSpecification(architecture::model::design::BaseComponent const& component) {
    checkNotDestroyed(component.getImpl());
    if (!component || !linkThrough<F::SpecificationProxy>(*this, component, identityOf(component))) {
        return;
    }
    architecture::model::design::Architecture const architecture = component->getArchitecture();
    if (!architecture || !linkThrough<F::ArchitectureProxy>(*this, architecture, identityOf(architecture))) {
        return;
    }
    // Only an ArchitectureInstance watches its specification.
    InstanceModel const model = getInstanceModel();
    if (!model || !conformsTo<ArchitectureInstance>(model.getImpl())) {
        return;
    }
    auto* const owner = static_cast<ArchitectureInstance::Impl*>(model.getImpl());
    owner->createListener(architecture);
    owner->startListener(architecture);
    owner->addInstanceToMap(This(), architecture);
}

architecture::model::design::Architecture NodeInstance::Impl::getArchitecture() const {
    return linkedElement<architecture::model::design::Architecture, F::ArchitectureProxy>(*this, OnLogicError::RAISE);
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::NodeInstance, corvane::analysis::Instance);
