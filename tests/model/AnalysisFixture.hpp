#pragma once

// A specification from the fixture, an ArchitectureInstance in a model of its own and a fresh
// host; instantiate() builds the instance tree the way an analysis does.

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/SpecificationListener.hpp"

#include <corvane/property/Value.hpp>

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include <corvane/standin/SpecFixture.hpp>
#include <zemlo/test/Host.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace analysistest {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
using qm::zero::Model;
using qm::zero::ModelElement;

inline constexpr char const* INSTANCE_DELETED = "corvane.internal.analysis.AnalysisService.instanceDeleted";

template <class A, class B>
bool same(A const& a, B const& b) {
    return static_cast<ModelElement::Impl const*>(a.getImpl()) == static_cast<ModelElement::Impl const*>(b.getImpl());
}

// The instances filed under the element, as their implementations, most recent first.
inline std::vector<ModelElement::Impl const*> filedUnder(ArchitectureInstance const& owner, ModelElement const& key) {
    std::vector<ModelElement::Impl const*> out;
    if (owner->getListener()) {
        for (Instance const& instance : owner->getListener()->instancesFor(key)) {
            out.push_back(instance.getImpl());
        }
    }
    return out;
}

struct AnalysisFixture : ::testing::Test {
    // The metapackage defines and weaves the analysis types on first use.
    AnalysisFixture() { MetaPackageCorvane_analysis_datamodel::getInstance(); }

    zemlo::test::Host host;
    corvane::standin::SpecFixture spec;
    Model model = Model::create(u"analysis");
    ArchitectureInstance owner = ArchitectureInstance::create(model);

    // Top (in "spec") holds C1 and C2, both standing for Sub (in "lib", ports "in" and "out"),
    // each with component ports for them, and the connector k from C1.out to C2.in.
    design::Architecture top = spec.architecture(u"Top");
    design::Architecture sub = spec.architecture(u"Sub", spec.lib());
    design::ArchitecturePort subIn = spec.architecturePort(sub, u"in");
    design::ArchitecturePort subOut = spec.architecturePort(sub, u"out");
    design::Component c1 = spec.component(top, u"C1", sub);
    design::Component c2 = spec.component(top, u"C2", sub);
    design::ComponentPort c1Out = spec.componentPort(c1, u"out", subOut);
    design::ComponentPort c2In = spec.componentPort(c2, u"in", subIn);
    design::Connector k = spec.connector(top, u"k", c1Out, c2In);

    ~AnalysisFixture() override {
        if (model.getImpl() != nullptr) {
            model->close();
        }
    }

    // Root node for the architecture, a named node per component under it, a port instance per
    // component port under its node, a connector instance per connector between them.
    NodeInstance instantiate(design::Architecture const& architecture) {
        owner->setSpecification(architecture);
        NodeInstance const root(static_cast<NodeInstance::Impl*>(owner->addInstanceForSpecification(architecture).getImpl()));
        root->setP_Name(architecture->getP_Name());
        owner->setRoot(root);
        std::vector<std::pair<ModelElement::Impl const*, PortInstance>> ports;
        for (design::BaseComponent const& component : architecture->getComponents()) {
            NodeInstance const node = as<NodeInstance>(owner->addInstanceForSpecification(component));
            node->setP_Name(component->getP_Name());
            node->setParent(root);
            addValues(node, component);
            for (design::ComponentPort const& port : component->getPorts()) {
                PortInstance const instance = as<PortInstance>(owner->addInstanceForSpecification(port));
                instance->setP_Name(port->getP_Name());
                instance->setParent(node);
                ports.emplace_back(port.getImpl(), instance);
            }
        }
        auto portFor = [&](ModelElement const& port) {
            for (auto const& [impl, instance] : ports) {
                if (impl == port.getImpl()) {
                    return instance;
                }
            }
            return PortInstance();
        };
        for (design::BaseConnector const& connector : architecture->getConnectors()) {
            ConnectorInstance const instance = as<ConnectorInstance>(owner->addInstanceForSpecification(connector));
            instance->setP_Name(connector->getP_Name());
            instance->setParent(root);
            instance->setSource(portFor(connector->getSource()));
            instance->setDest(portFor(connector->getDestination()));
        }
        return root;
    }

    // A value set for the element's applied property sets (keyed by the first one's UUID text):
    // a property set value per set, a property value per usage, linked to its usage and holding
    // a copy of the element's cached value.
    void addValues(Instance const& instance, corvane::internal::Prototypable const& element) {
        std::vector<corvane::property::PropertySetUsage> const sets = element->getPropertySets();
        if (sets.empty()) {
            return;
        }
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
                if (corvane::property::Value const specified = spec.value(element, set, usage->getP_Name())) {
                    value->setCachedValue(specified->getCachedValue());
                }
            }
        }
    }

    template <class H>
    static H as(Instance const& instance) {
        return H(static_cast<typename H::Impl*>(instance.getImpl()));
    }
};

} // namespace analysistest
