#pragma once

// Instantiating a specification into an ArchitectureInstance the way an analysis does, for the
// tests, the benchmarks and the examples: the tree of instances, the values of the applied
// property sets, and a model of its own holding the ArchitectureInstance. What a caller files or
// watches beyond that it adds through the steps.

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <corvane/property/Value.hpp>
#include <corvane/standin/SpecFixture.hpp>

#include <boost/uuid/uuid_io.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace corvane::analysis::instantiation {

namespace design = corvane::architecture::model::design;

template <class H>
H as(Instance const& instance) {
    return H(static_cast<typename H::Impl*>(instance.getImpl()));
}

// A model of its own holding the ArchitectureInstance; closed with it unless the holder closed or
// dropped it first.
struct AnalysisModel {
    // The metapackage defines and weaves the analysis types on first use.
    AnalysisModel() { MetaPackageCorvane_analysis_datamodel::getInstance(); }
    AnalysisModel(AnalysisModel const&) = delete;
    AnalysisModel& operator=(AnalysisModel const&) = delete;
    ~AnalysisModel() {
        if (model.getImpl() != nullptr) {
            model->close();
        }
    }

    qm::zero::Model model = qm::zero::Model::create(u"analysis");
    ArchitectureInstance owner = ArchitectureInstance::create(model);
};

// What a caller adds to the tree as it is made; each step runs once its instance is named and
// placed. The plain steps add nothing and name a port instance after its component port.
struct PlainSteps {
    std::u16string portName(design::BaseComponent const&, design::ComponentPort const& port) const {
        return port->getP_Name();
    }
    void node(NodeInstance const&, design::BaseComponent const&) {}
    void port(PortInstance const&, design::BaseComponent const&, design::ComponentPort const&) {}
    void connector(ConnectorInstance const&, design::BaseConnector const&) {}
};

// The owner's specification and its root node, named after the architecture; a node per
// component under the root, named after it; a port instance per component port under its node;
// a connector instance per connector under the root, from the port instance of its source to
// that of its destination.
template <class Steps = PlainSteps>
NodeInstance instantiate(ArchitectureInstance const& owner, design::Architecture const& architecture, Steps&& steps = {}) {
    owner->setSpecification(architecture);
    NodeInstance const root = as<NodeInstance>(owner->addInstanceForSpecification(architecture));
    root->setP_Name(architecture->getP_Name());
    owner->setRoot(root);
    std::unordered_map<qm::zero::ModelElement::Impl const*, PortInstance> ports;
    for (design::BaseComponent const& component : architecture->getComponents()) {
        NodeInstance const node = as<NodeInstance>(owner->addInstanceForSpecification(component));
        node->setP_Name(component->getP_Name());
        node->setParent(root);
        steps.node(node, component);
        for (design::ComponentPort const& port : component->getPorts()) {
            PortInstance const instance = as<PortInstance>(owner->addInstanceForSpecification(port));
            instance->setP_Name(steps.portName(component, port));
            instance->setParent(node);
            ports.emplace(port.getImpl(), instance);
            steps.port(instance, component, port);
        }
    }
    auto const portFor = [&](qm::zero::ModelElement const& port) {
        auto const found = ports.find(port.getImpl());
        return found == ports.end() ? PortInstance() : found->second;
    };
    for (design::BaseConnector const& connector : architecture->getConnectors()) {
        ConnectorInstance const instance = as<ConnectorInstance>(owner->addInstanceForSpecification(connector));
        instance->setP_Name(connector->getP_Name());
        instance->setParent(root);
        instance->setSource(portFor(connector->getSource()));
        instance->setDest(portFor(connector->getDestination()));
        steps.connector(instance, connector);
    }
    return root;
}

// The values of the element's applied property sets on its instance: one value set keyed by the
// first set's UUID text, a property set value per set and a property value per usage, linked to
// its usage. With a specification, a value it holds for a usage gives the property value a copy
// of its cached array. None without applied sets.
inline ValueSet addValues(Instance const& instance, corvane::internal::Prototypable const& element,
                          corvane::standin::SpecFixture* specification = nullptr) {
    std::vector<corvane::property::PropertySetUsage> const sets = element->getPropertySets();
    if (sets.empty()) {
        return ValueSet();
    }
    qm::zero::Model const model = instance->getModel();
    std::string const key = boost::uuids::to_string(sets.front()->getUUID());
    ValueSet const valueSet = ValueSet::create(model);
    valueSet->setParentSetUUID(std::u16string(key.begin(), key.end()));
    instance->getPropertyValuesMutable().insert(valueSet, qm::zero::CollisionResolution::THROW_ON_COLLISION);
    for (corvane::property::PropertySetUsage const& set : sets) {
        PropertySetValue const setValue = PropertySetValue::create(model);
        setValue->setP_Name(set->getP_Name());
        valueSet->getValuesMutable().insert(setValue, qm::zero::CollisionResolution::THROW_ON_COLLISION);
        for (corvane::property::PropertyUsage const& usage : set->getUsages()) {
            PropertyValue const value = PropertyValue::create(model);
            value->setP_Name(usage->getP_Name());
            value->setParent(setValue);
            value->setUsage(usage);
            if (specification == nullptr) {
                continue;
            }
            if (corvane::property::Value const specified = specification->value(element, set, usage->getP_Name())) {
                value->setCachedValue(specified->getCachedValue());
            }
        }
    }
    return valueSet;
}

} // namespace corvane::analysis::instantiation
