#pragma once

// A specification from the fixture instantiated the way an analysis does it, with the listener
// watching both specification models, and readers for what the host receives and what the
// instance tree looks like afterwards.
//
// "spec": Top holds C1 (stands for Sub1, component port "in" for Sub1.in, property set Mass with
// the value mass = 5 kg), C2 (stands for Sub2, component port "out" for Sub2.out), the connector
// k from C2.out to C1.in and the variant V whose alternative A1 stands for Sub1.
// "lib": Sub1 (port "in"), Sub2 (port "out").
//
// Instances, by name: "Top" (root, filed under Top), "C1", "C2" (nodes, filed under their
// architecture and under their component), "C1.in", "C2.out" (ports, under the architecture
// ports), "k" (connector), "V" (node of the variant, under its owned architecture). C1 has two
// value sets, each with Mass.mass = 5 and Mass.cg without a cached value; "C1/1/Mass.mass" names
// the value in the first one (lowest key), "C1/2/Mass.mass" the one in the second.

#include "AnalysisInstantiation.hpp"
#include "corvane/analysis/SpecificationListener.hpp"

#include <zemlo/test/Host.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <ustring/ustring.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace trackingtest {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
using qm::zero::Model;
using qm::zero::ModelElement;
using zemlo::test::Host;
using zemlo::test::HostValue;

inline constexpr char const* MAKE_REPORT = "corvane.internal.analysis.AnalysisService.makeReport";
inline constexpr char16_t const* FIRST_SET = u"00000000-0000-0000-0000-000000000001";
inline constexpr char16_t const* SECOND_SET = u"00000000-0000-0000-0000-000000000002";

using instantiation::as;

struct TrackedSpecification : ::testing::Test {
    Host host;
    corvane::standin::SpecFixture spec;
    instantiation::AnalysisModel analysis;
    Model& model = analysis.model;
    ArchitectureInstance& owner = analysis.owner;

    design::Architecture top = spec.architecture(u"Top");
    design::Architecture sub1 = spec.architecture(u"Sub1", spec.lib());
    design::Architecture sub2 = spec.architecture(u"Sub2", spec.lib());
    design::ArchitecturePort sub1In = spec.architecturePort(sub1, u"in");
    design::ArchitecturePort sub2Out = spec.architecturePort(sub2, u"out");
    design::Component c1 = spec.component(top, u"C1", sub1);
    design::Component c2 = spec.component(top, u"C2", sub2);
    design::ComponentPort c1In = spec.componentPort(c1, u"in", sub1In);
    design::ComponentPort c2Out = spec.componentPort(c2, u"out", sub2Out);
    design::Connector k = spec.connector(top, u"k", c2Out, c1In);
    design::VariantComponent v = spec.variantComponent(top, u"V");
    design::Component a1 = spec.alternative(v, u"A1", sub1);
    corvane::property::PropertySet massSet = spec.propertySet(u"Mass", {u"mass", u"cg"});
    corvane::property::PropertySetUsage mass = spec.apply(c1, massSet);

    // Every instance and property value made, by name.
    std::map<std::string, Instance> instances;
    std::map<std::string, PropertyValue> values;
    std::map<std::u16string, std::string> nameOfUuid;

    TrackedSpecification() {
        HostValue const five = Host::dbl(5);
        spec.setValue(c1, mass, u"mass", five.get(), u"kg");
        instantiate();
        zemlo::fakehost::clearCalls();
    }

    // First, while the specification and the host are still there.
    ~TrackedSpecification() override {
        if (model.getImpl() != nullptr) {
            model->close();
        }
    }

    void file(std::string const& name, Instance const& instance) {
        instances[name] = instance;
        nameOfUuid[to_ustring(boost::uuids::to_string(instance->getUUID()))] = name;
    }

    void instantiate() {
        // Every instance by the name the tests know it by.
        struct Filing : instantiation::PlainSteps {
            TrackedSpecification* fixture;
            void node(NodeInstance const& node, design::BaseComponent const& component) {
                fixture->file(ustring_to_utf8(component->getP_Name()), node);
            }
            void port(PortInstance const& port, design::BaseComponent const& component, design::ComponentPort const& of) {
                fixture->file(ustring_to_utf8(component->getP_Name() + u"." + of->getP_Name()), port);
            }
            void connector(ConnectorInstance const& connector, design::BaseConnector const& of) {
                fixture->file(ustring_to_utf8(of->getP_Name()), connector);
            }
        };
        NodeInstance const root = instantiation::instantiate(owner, top, Filing{{}, this});
        file("Top", root);
        // What the analysis files itself: the root under its architecture, each node under its
        // component (where the component's values are found), and it watches the top model too.
        owner->addInstanceToMap(root, top);
        for (design::BaseComponent const& component : top->getComponents()) {
            owner->addInstanceToMap(instances.at(ustring_to_utf8(component->getP_Name())), component);
        }
        owner->createListener(top);
        owner->startListener(top);

        Instance const n1 = instances.at("C1");
        for (auto const& [key, tag] : {std::pair{FIRST_SET, "1"}, std::pair{SECOND_SET, "2"}}) {
            ValueSet const set = ValueSet::create(model);
            set->setParentSetUUID(key);
            set->setInstance(n1);
            PropertySetValue const setValue = PropertySetValue::create(model);
            setValue->setP_Name(u"Mass");
            set->getValuesMutable().insert(setValue, qm::zero::CollisionResolution::THROW_ON_COLLISION);
            HostValue const five = Host::dbl(5);
            for (std::u16string const name : {u"mass", u"cg"}) {
                PropertyValue const value = PropertyValue::create(model);
                value->setP_Name(name);
                if (name == u"mass") {
                    value->setCachedValue(five.get());
                }
                value->setParent(setValue);
                values[std::string("C1/") + tag + "/Mass." + ustring_to_utf8(name)] = value;
            }
        }
    }

    // The records of every report the host received since the fixture was set up, one text per
    // record: "instance|Set|Value|Change", the Value "-" when the field is unset; each report's
    // first argument is checked to be the owner's UUID text.
    std::vector<std::vector<std::string>> reports() const {
        std::vector<std::vector<std::string>> out;
        std::u16string const ownerText = to_ustring(boost::uuids::to_string(owner->getUUID()));
        for (zemlo::test::HostValues const& call : host.callsTo(MAKE_REPORT)) {
            EXPECT_EQ(call.size(), 2U);
            EXPECT_EQ(Host::text(call.at(0)), ownerText);
            std::vector<std::string> records;
            for (std::size_t i = 0; i < Host::count(call.at(1)); ++i) {
                records.push_back(record(call.at(1), i));
            }
            out.push_back(records);
        }
        return out;
    }

    // A field never set holds the host's empty default, a 0-by-0 double.
    static bool unset(HostValue const& field) {
        return !field || (zxGetClassID(field.get()) == zxDOUBLE_CLASS && zxIsEmpty(field.get()));
    }

    std::string record(HostValue const& report, std::size_t i) const {
        auto text = [&](char const* field) -> std::string {
            HostValue const value = Host::field(report, field, i);
            if (unset(value)) {
                return "-";
            }
            EXPECT_EQ(zxGetClassID(value.get()), zxCHAR_CLASS);
            EXPECT_EQ(zxGetM(value.get()), 1U) << "a row";
            return ustring_to_utf8(Host::text(value));
        };
        HostValue const uuid = Host::field(report, "InstanceUUID", i);
        std::string who = "-";
        if (!unset(uuid)) {
            auto const found = nameOfUuid.find(Host::text(uuid));
            who = found == nameOfUuid.end() ? "?" : found->second;
        }
        HostValue const change = Host::field(report, "Change", i);
        std::string code = "-";
        if (!unset(change)) {
            EXPECT_EQ(zxGetClassID(change.get()), zxUINT8_CLASS);
            EXPECT_EQ(zxGetNumberOfElements(change.get()), 1U);
            code = std::to_string(static_cast<int>(Host::number(change)));
        }
        return who + "|" + text("Set") + "|" + text("Value") + "|" + code;
    }

    // The names of instances and values that are no longer current, and of instances that are gone.
    std::set<std::string> stale() const {
        std::set<std::string> out;
        for (auto const& [name, instance] : instances) {
            if (instance && !(instance.getImpl()->*Instance::Impl::Features::Current::field)) {
                out.insert(name);
            }
        }
        for (auto const& [name, value] : values) {
            if (value && !value->getCurrent()) {
                out.insert(name);
            }
        }
        return out;
    }
    std::set<std::string> gone() const {
        std::set<std::string> out;
        for (auto const& [name, instance] : instances) {
            if (!instance) {
                out.insert(name);
            }
        }
        return out;
    }

    std::vector<ModelElement::Impl const*> filedUnder(ModelElement const& key) const {
        std::vector<ModelElement::Impl const*> out;
        for (Instance const& instance : owner->getListener()->instancesFor(key)) {
            out.push_back(instance.getImpl());
        }
        return out;
    }
};

} // namespace trackingtest
