#pragma once

// A specification from the fixture, an ArchitectureInstance in a model of its own and a fresh
// host; instantiate() builds the instance tree the way an analysis does.

#include "AnalysisInstantiation.hpp"
#include "corvane/analysis/SpecificationListener.hpp"

#include <zemlo/test/Host.hpp>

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
    zemlo::test::Host host;
    corvane::standin::SpecFixture spec;
    instantiation::AnalysisModel analysis;
    Model& model = analysis.model;
    ArchitectureInstance& owner = analysis.owner;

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

    // First, while the specification and the host are still there.
    ~AnalysisFixture() override {
        if (model.getImpl() != nullptr) {
            model->close();
        }
    }

    // The instance tree with the values of each component's applied property sets, holding copies
    // of the values the specification gives them.
    NodeInstance instantiate(design::Architecture const& architecture) {
        struct WithValues : instantiation::PlainSteps {
            AnalysisFixture* fixture;
            void node(NodeInstance const& node, design::BaseComponent const& component) { fixture->addValues(node, component); }
        };
        return instantiation::instantiate(owner, architecture, WithValues{{}, this});
    }

    // The values of the element's applied property sets on the instance, with copies of the
    // specification's values.
    void addValues(Instance const& instance, corvane::internal::Prototypable const& element) {
        instantiation::addValues(instance, element, &spec);
    }

    template <class H>
    static H as(Instance const& instance) {
        return instantiation::as<H>(instance);
    }
};

} // namespace analysistest
