#include "corvane/analysis/ArchitectureInstance.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/internal/ListenerControl.hpp"
#include "corvane/analysis/internal/SpecificationLinks.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/ArchitecturePort.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>
#include <corvane/architecture/model/design/BaseConnector.hpp>
#include <corvane/architecture/model/design/ComponentPort.hpp>
#include <corvane/architecture/model/design/Port.hpp>
#include <kvsv/kvsv.hpp>
#include <matrix/detail.hpp>
#include <zx/zx.hpp>

#include <boost/uuid/uuid_io.hpp>

#include <algorithm>

namespace corvane::analysis {

using namespace internal;
namespace design = architecture::model::design;
using corvane::internal::NamedElement;

struct ArchitectureInstance::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_ARCHITECTURE_INSTANCE_FEATURES, ArchitectureInstance)
    using Derived =
        std::tuple<internal::Derived<placeOf(u"ArchitectureInstance.specification"), &Impl::getSpecification,
                                     &Impl::setSpecification, &Impl::hasSpecification>>;
};

using F = ArchitectureInstance::Impl::Features;

CORVANE_HANDLE_DEFINITIONS(ArchitectureInstance, CORVANE_ARCHITECTURE_INSTANCE_FEATURES)
CORVANE_ELEMENT_CONSTRUCTORS(ArchitectureInstance)
CORVANE_FEATURE_DEFINITIONS(CORVANE_ARCHITECTURE_INSTANCE_FEATURES, ArchitectureInstance, InstanceModel::Constrainables)

design::Architecture ArchitectureInstance::Impl::getSpecification() const {
    return linkedElement<design::Architecture, F::SpecificationProxy>(*this, OnLogicError::NULL_HANDLE);
}
void ArchitectureInstance::Impl::setSpecification(design::Architecture const& architecture) {
    checkNotDestroyed(architecture.getImpl());
    if (architecture) {
        linkThrough<F::SpecificationProxy>(*this, architecture, identityOf(architecture));
    }
}
bool ArchitectureInstance::Impl::hasSpecification() const { return true; }

// --- listener control ---

void ArchitectureInstance::Impl::createListener(design::Architecture const& source) {
    ListenerPointer listener = m_listener;
    if (!listener) {
        listener = makeListener(This());
        setListener(listener);
    }
    if (source) {
        controlOf(*listener).createListener(source);
    }
}

void ArchitectureInstance::Impl::startListener(design::Architecture const& source) {
    if (m_listener && source) {
        controlOf(*m_listener).startListener(source);
    }
}

void ArchitectureInstance::Impl::stopListener(design::Architecture const& source) {
    if (m_listener && source) {
        controlOf(*m_listener).stopListener(source);
    }
}

void ArchitectureInstance::Impl::addInstanceToMap(Instance const& instance, NamedElement const& specification) {
    if (m_listener) {
        controlOf(*m_listener).addToMap(instance, specification);
    }
}

// --- instances for specification elements ---

Instance ArchitectureInstance::Impl::addInstanceForSpecification(NamedElement const& specification) {
    ListenerPointer const listener = m_listener;
    if (!specification) {
        return Instance();
    }
    qm::zero::ModelElement::Impl const* const element = specification.getImpl();
    qm::zero::Model const model = getModel();
    ArchitectureInstance const self = This();
    Instance result;
    qm::zero::ModelElement key;
    if (conformsTo<design::BaseComponent>(element)) {
        design::BaseComponent const component = design::BaseComponent::from(specification);
        NodeInstance const node = NodeInstance::create(model);
        // The model first: linking the node to its component then makes, starts and fills the
        // listener of this instance model.
        node->setInstanceModel(self);
        node->setSpecification(component);
        result = node;
        key = component->getArchitecture();
    } else if (conformsTo<design::Port>(element)) {
        design::Port const port = design::Port::from(specification);
        PortInstance const instance = PortInstance::create(model);
        instance->setSpecification(port);
        instance->setInstanceModel(self);
        result = instance;
        if (conformsTo<design::ComponentPort>(element)) {
            key = design::ComponentPort::from(specification)->getArchitecturePort();
        } else {
            key = port;
        }
    } else if (conformsTo<design::BaseConnector>(element)) {
        design::BaseConnector const connector = design::BaseConnector::from(specification);
        ConnectorInstance const instance = ConnectorInstance::create(model);
        instance->setSpecification(connector);
        instance->setInstanceModel(self);
        result = instance;
        key = connector;
    } else if (conformsTo<design::Architecture>(element)) {
        NodeInstance const node = NodeInstance::create(model);
        node->setInstanceModel(self);
        result = node;
        key = specification;
    } else {
        return Instance();
    }
    if (listener) {
        controlOf(*listener).addToMap(result, key);
    }
    return result;
}

void ArchitectureInstance::Impl::deleteInstance(Instance const& instance) {
    if (!instance) {
        return;
    }
    qm::zero::ModelElement::Impl const* const element = instance.getImpl();
    qm::zero::ModelElement primary;
    qm::zero::ModelElement secondary;
    if (conformsTo<NodeInstance>(element)) {
        design::BaseComponent const component = static_cast<NodeInstance::Impl const*>(element)->getSpecification();
        primary = component;
        if (component) {
            secondary = component->getArchitecture();
        }
    } else if (conformsTo<PortInstance>(element)) {
        design::Port const port = static_cast<PortInstance::Impl const*>(element)->getSpecification();
        primary = port;
        if (port && conformsTo<design::ComponentPort>(port.getImpl())) {
            secondary = design::ComponentPort::from(port)->getArchitecturePort();
        }
    } else if (conformsTo<ConnectorInstance>(element)) {
        primary = static_cast<ConnectorInstance::Impl const*>(element)->getSpecification();
    } else {
        return;
    }
    if (!primary || !m_listener) {
        return;
    }
    controlOf(*m_listener).removeFromMap(instance, primary);
    if (secondary) {
        controlOf(*m_listener).removeFromMap(instance, secondary);
    }
}

// --- destruction ---

namespace {

// The host's notice that the instance model in the framework model of this identity goes.
void tellHostInstanceDeleted(boost::uuids::uuid const& model) {
    std::string const text = boost::uuids::to_string(model);
    zxArray_tag* const array = matrix::detail::do_create_numeric({1, text.size()}, zxCHAR_CLASS, zxREAL);
    std::copy(text.begin(), text.end(), static_cast<char16_t*>(zxGetData(array)));
    zxArray_tag* outputs[1] = {nullptr};
    zxArray_tag* inputs[1] = {array};
    // The host takes the input array.
    if (kvsvDiagnostic* const diagnostic = kvsvFEVAL_NoThrow(
            0, outputs, 1, inputs, "corvane.internal.analysis.AnalysisService.instanceDeleted", true, nullptr)) {
        kvsvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
    }
}

} // namespace

void ArchitectureInstance::Impl::aboutToDestroy() {
    ListenerPointer const listener = m_listener;
    if (listener) {
        controlOf(*listener).openRemovalJournal();
    }
    try {
        for (qm::zero::ModelElement const& instance : getInstances().getAllValues()) {
            deleteInstance(handleOf<Instance>(instance.getImpl()));
        }
        if (listener) {
            if (design::Architecture const specification = getSpecification()) {
                controlOf(*listener).removeFromMap(getRoot(), specification);
            }
        }
        tellHostInstanceDeleted(getModelImpl()->getUUID());
    } catch (...) {
        if (listener) {
            controlOf(*listener).restoreRemovals();
        }
        throw;
    }
    if (listener) {
        controlOf(*listener).closeRemovalJournal();
    }
}

void ArchitectureInstance::Impl::basicDisassociateAll() {
    // The listener holds this element: keep it while the listener goes.
    ArchitectureInstance const self = This();
    ListenerPointer listener = std::move(m_listener);
    m_listener = ListenerPointer();
    if (listener) {
        controlOf(*listener).stopAll();
        listener.reset();
    }
    Generated::basicDisassociateAll();
}

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::ArchitectureInstance, corvane::analysis::InstanceModel);
