// Acting as the analysis host would: a small specification in two models, its instance tree with
// property values, three edits of the specification and what the host is told about each, then
// the last edit undone.

#include <corvane/analysis/ArchitectureInstance.hpp>
#include <corvane/analysis/ConnectorInstance.hpp>
#include <corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp>
#include <corvane/analysis/NodeInstance.hpp>
#include <corvane/analysis/PortInstance.hpp>
#include <corvane/analysis/PropertySetValue.hpp>
#include <corvane/analysis/PropertyValue.hpp>
#include <corvane/analysis/ValueSet.hpp>

#include <corvane/property/Value.hpp>
#include <corvane/standin/SpecFixture.hpp>
#include <zemlo/fakehost/FakeHost.hpp>
#include <zx/zx.hpp>

#include <boost/uuid/uuid_io.hpp>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
namespace property = corvane::property;

// Each UTF-16 code unit above 0x7F becomes one '?', so a surrogate pair gives two. The results
// serve as labels and output: two names that differ only in such characters give the same label.
std::string utf8(std::u16string const& text) {
    std::string out;
    for (char16_t c : text) {
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// The UUID text is plain ASCII hex digits and hyphens, so widening it char by char loses nothing.
// The same form is the key of nameOfUuid, which record looks up.
std::u16string uuidText(qm::zero::ModelElement const& element) {
    std::string const text = boost::uuids::to_string(element.getImpl()->getUUID());
    return std::u16string(text.begin(), text.end());
}

template <class H>
H as(Instance const& instance) {
    // The cast is unchecked. The caller has to name the class that fits the element the instance
    // was made for, as instantiate does: NodeInstance for an architecture or a component,
    // PortInstance for a port, ConnectorInstance for a connector.
    return H(static_cast<typename H::Impl*>(instance.getImpl()));
}

// A host array as a person reads it: a number, a text, or its class.
std::string shown(zxArray_tag const* array) {
    // Null and empty arrays are sorted out first because the scalar read below needs a first
    // element. An empty char row therefore also shows as "(none)".
    if (array == nullptr || zxIsEmpty(array)) {
        return "(none)";
    }
    if (zxGetClassID(array) == zxCHAR_CLASS) {
        return utf8(zxGetString_UTF16(array));
    }
    // Only the first element is printed, with the stream's default of six significant digits: 12.5
    // gives "12.5" and 750 gives "750".
    std::ostringstream out;
    out << zxGetScalar(array);
    return out.str();
}

// Holds the specification, the analysis model built from it and the labels under which instances
// are printed. Call instantiate once before printTree, which starts at the root set there, and
// before edit, whose records are named through the labels collected there.
class Analysis {
public:
    Analysis() {
        // The specification: Top in "spec" holds a controller, a drive standing for the
        // architecture Motor of the library model "lib", and a sensor; a connector links the
        // controller's command port to the drive's shaft.
        motorShaft = spec.architecturePort(motor, u"shaft");
        controllerCmd = spec.componentPort(controller, u"cmd");
        driveShaft = spec.componentPort(drive, u"shaft", motorShaft);
        sensorOut = spec.componentPort(sensor, u"out");
        spec.connector(top, u"link", controllerCmd, driveShaft);
        driveValues = spec.apply(drive, physical);
        sensorValues = spec.apply(sensor, physical);
        setNumber(drive, driveValues, u"mass", 12.5, u"kg");
        setNumber(drive, driveValues, u"power", 750, u"W");
        setNumber(sensor, sensorValues, u"mass", 0.2, u"kg");
    }

    // The body runs before the members are destroyed, so the analysis model is closed while the
    // specification and the handles still exist.
    ~Analysis() { model->close(); }

    // Works from the outside in: root, then components with values and ports, then connectors,
    // whose ends must already have instances. addInstanceForSpecification only makes and links an
    // instance, so each name and parent is set here, and the name is set before name() reads it as
    // the label.
    void instantiate() {
        owner->setSpecification(top);
        NodeInstance const root = as<NodeInstance>(owner->addInstanceForSpecification(top));
        root->setP_Name(top->getP_Name());
        owner->setRoot(root);
        name(root);
        // Leads from a specification port to its instance. The key is the port's identity, not its
        // name, since ports of different components may share a name. The raw pointers are used
        // only during this call.
        std::map<qm::zero::ModelElement::Impl const*, PortInstance> ports;
        for (design::BaseComponent const& component : top->getComponents()) {
            NodeInstance const node = as<NodeInstance>(owner->addInstanceForSpecification(component));
            node->setP_Name(component->getP_Name());
            node->setParent(root);
            name(node);
            addValues(node, component);
            for (design::ComponentPort const& port : component->getPorts()) {
                PortInstance const instance = as<PortInstance>(owner->addInstanceForSpecification(port));
                instance->setP_Name(port->getP_Name());
                instance->setParent(node);
                ports[port.getImpl()] = instance;
                // The component's name is put in front, giving "Controller.cmd", because the
                // port's name alone would not tell whose port it is.
                name(instance, utf8(component->getP_Name() + u"." + port->getP_Name()));
            }
        }
        for (design::BaseConnector const& connector : top->getConnectors()) {
            ConnectorInstance const instance = as<ConnectorInstance>(owner->addInstanceForSpecification(connector));
            instance->setP_Name(connector->getP_Name());
            instance->setParent(root);
            // Both ends are ports of components handled above, so the lookups find them: "link"
            // gets the instances of Controller.cmd and Drive.shaft. For a port that is not in the
            // map, operator[] would add an empty handle instead of failing.
            instance->setSource(ports[connector->getSource().getImpl()]);
            instance->setDest(ports[connector->getDestination().getImpl()]);
            name(instance);
        }
        // Where the host looks for a component's values, and the top model watched too.
        owner->addInstanceToMap(root, top);
        // Instances are found by label here, and at() throws when one is missing. Root, components
        // and connectors share the map byName, so their names have to differ: a later entry with
        // the same label replaces the earlier one.
        for (design::BaseComponent const& component : top->getComponents()) {
            owner->addInstanceToMap(byName.at(utf8(component->getP_Name())), component);
        }
        // createListener leaves the model listener detached, so startListener has to follow it.
        // Edits made afterwards are the ones the example reports on.
        owner->createListener(top);
        owner->startListener(top);
    }

    void printTree() const {
        std::cout << "Instance tree of " << utf8(top->getP_Name()) << ":\n";
        printNode(as<NodeInstance>(owner->getRoot()), "  ");
    }

    // Runs the edit and prints every report the host received for it.
    void edit(std::string const& what, std::function<void()> const& change) {
        // Drops the calls recorded so far. Without this, the reports of instantiation and of
        // earlier edits would be printed again under this one.
        zemlo::fakehost::clearCalls();
        change();
        std::cout << "\n" << what << "\n";
        bool any = false;
        for (zemlo::fakehost::FunctionCall const& call : zemlo::fakehost::calls()) {
            // The argument count is tested before args[1] is read below. Calls to other host
            // functions are passed over and do not count as something received.
            if (call.name != "corvane.internal.analysis.AnalysisService.makeReport" || call.args.size() != 2) {
                continue;
            }
            any = true;
            // The pointer is borrowed from the recorded call, so it must not be destroyed here or
            // used after the calls are cleared.
            zxArray_tag const* records = call.args[1].get();
            std::cout << "  the host receives makeReport with " << zxGetNumberOfElements(records) << " record(s):\n";
            for (std::size_t i = 0; i < zxGetNumberOfElements(records); ++i) {
                std::cout << "    " << record(records, i) << "\n";
            }
        }
        if (!any) {
            std::cout << "  the host receives nothing\n";
        }
    }

    // Members are initialised in the order of declaration, and the initialisers rely on it: spec
    // comes before the elements made through it, model before owner, and top and motor before the
    // components that name them.
    corvane::standin::SpecFixture spec;
    qm::zero::Model model = qm::zero::Model::create(u"analysis");
    ArchitectureInstance owner = ArchitectureInstance::create(model);
    design::Architecture top = spec.architecture(u"Top");
    design::Architecture motor = spec.architecture(u"Motor", spec.lib());
    design::Component controller = spec.component(top, u"Controller");
    design::Component drive = spec.component(top, u"Drive", motor);
    design::Component sensor = spec.component(top, u"Sensor");
    property::PropertySet physical = spec.propertySet(u"Physical", {u"mass", u"power"});
    // These handles have no initialiser, as they depend on steps that the constructor body takes
    // in turn: the drive's shaft, for one, needs the motor's shaft first.
    design::ArchitecturePort motorShaft;
    design::ComponentPort controllerCmd, driveShaft, sensorOut;
    property::PropertySetUsage driveValues, sensorValues;

    void setNumber(corvane::internal::NamedElement const& element, property::PropertySetUsage const& set,
                   std::u16string const& property, double number, std::u16string const& units) {
        // The smart pointer keeps ownership and frees the array when the function is left, also
        // when setValue throws.
        std::unique_ptr<zxArray_tag, void (*)(zxArray_tag*)> const value(zxCreateDoubleScalar(number), &zxDestroyArray);
        spec.setValue(element, set, property, value.get(), units);
    }

private:
    // Without a label the instance's own name is used, so that name must be set before the call.
    // The label is a snapshot: a later rename does not touch it, and a report on the drive is
    // still printed under "Drive" after edit 2.
    void name(Instance const& instance, std::string label = {}) {
        if (label.empty()) {
            label = utf8(instance->getP_Name());
        }
        byName[label] = instance;
        nameOfUuid[uuidText(instance)] = label;
    }

    // One value set per instance with applied property sets, keyed by the first set's identity:
    // a property set value per set and a property value per usage, holding the element's value.
    void addValues(Instance const& instance, corvane::internal::Prototypable const& element) {
        std::vector<property::PropertySetUsage> const sets = element->getPropertySets();
        // A component with no property set applied, such as the controller, gets no value set at
        // all.
        if (sets.empty()) {
            return;
        }
        ValueSet const valueSet = ValueSet::create(model);
        valueSet->setParentSetUUID(uuidText(sets.front()));
        valueSet->setInstance(instance);
        for (property::PropertySetUsage const& set : sets) {
            // The name is set before the insertion into the map whose keys printValues prints as
            // set names. A second set under the same key would throw rather than replace the
            // first.
            PropertySetValue const setValue = PropertySetValue::create(model);
            setValue->setP_Name(set->getP_Name());
            valueSet->getValuesMutable().insert(setValue, qm::zero::CollisionResolution::THROW_ON_COLLISION);
            for (property::PropertyUsage const& usage : set->getUsages()) {
                PropertyValue const value = PropertyValue::create(model);
                value->setP_Name(usage->getP_Name());
                value->setParent(setValue);
                value->setUsage(usage);
                // A usage for which the specification gives no value still has its property value
                // in the tree; only the copying of value and units is skipped.
                if (property::Value const specified = spec.value(element, set, usage->getP_Name())) {
                    value->setCachedValue(specified->getCachedValue());
                    value->setUnits(specified->getUnits());
                }
            }
        }
    }

    // Walks value sets, property sets and values, giving lines such as "Physical.mass = 12.5 kg".
    // The outermost key, a set's identity, is not printed.
    void printValues(Instance const& instance, std::string const& indent) const {
        for (auto const& [key, valueSet] : instance->getPropertyValues().elements()) {
            for (auto const& [setName, setValue] : valueSet->getValues().elements()) {
                for (auto const& [valueName, value] : setValue->getValues().elements()) {
                    std::cout << indent << utf8(setName) << "." << utf8(valueName) << " = " << shown(value->getCachedValue());
                    if (!value->getUnits().empty()) {
                        std::cout << " " << utf8(value->getUnits());
                    }
                    std::cout << "\n";
                }
            }
        }
    }

    void printNode(NodeInstance const& node, std::string const& indent) const {
        std::cout << indent << "node " << utf8(node->getP_Name());
        // The root is left out because its architecture is the specification itself, already named
        // in the heading. The drive gets the addition, since it stands for Motor; a component
        // without an architecture does not.
        if (design::Architecture const own = node->getArchitecture(); own && node != owner->getRoot()) {
            std::cout << " (architecture " << utf8(own->getP_Name()) << " in model \"" << utf8(own->getModel()->getName())
                      << "\")";
        }
        std::cout << "\n";
        printValues(node, indent + "    ");
        for (auto const& [portName, port] : node->getPorts().elements()) {
            std::cout << indent << "  port " << utf8(portName) << "\n";
        }
        // Each level of children is indented by two more spaces, and the recursion ends at nodes
        // without children.
        for (auto const& [childName, child] : node->getChildren().elements()) {
            printNode(child, indent + "  ");
        }
        // Printed as "link: Controller.cmd -> Drive.shaft". Both ends and their parents are
        // dereferenced unchecked, so they must be set, as instantiate does.
        for (auto const& [connectorName, connector] : node->getConnectors().elements()) {
            std::cout << indent << "  connector " << utf8(connectorName) << ": "
                      << utf8(connector->getSource()->getParent()->getP_Name() + u"." + connector->getSource()->getP_Name())
                      << " -> "
                      << utf8(connector->getDest()->getParent()->getP_Name() + u"." + connector->getDest()->getP_Name())
                      << "\n";
        }
    }

    // One record of a report: the instance, the set and value named, and the kind of change.
    std::string record(zxArray_tag const* records, std::size_t i) const {
        // A missing field and an empty one both give an empty string, so the cases below need not
        // tell them apart.
        auto text = [&](char const* field) {
            zxArray_tag const* value = zxGetField(records, i, field);
            return value == nullptr || zxIsEmpty(value) ? std::string() : utf8(zxGetString_UTF16(value));
        };
        std::string who = text("InstanceUUID");
        // An instance without a label is shown by its UUID.
        if (auto const found = nameOfUuid.find(std::u16string(who.begin(), who.end())); found != nameOfUuid.end()) {
            who = found->second;
        }
        std::string const set = text("Set");
        std::string const value = text("Value");
        zxArray_tag const* change = zxGetField(records, i, "Change");
        int const code = change == nullptr || zxIsEmpty(change) ? 0 : static_cast<int>(zxGetScalar(change));
        std::ostringstream out;
        out << who << ": ";
        // The two markers stand in the Set field in place of a set name, so they are tested before
        // the field is read as one.
        if (set == "#D") {
            out << "deleted";
        } else if (set == "#N") {
            out << "renamed";
        } else if (set.empty()) {
            out << "structure changed";
        } else {
            // Change is the index into this table: Set "Physical", Value "mass" and Change 1 give
            // "Physical.mass value changed". A code outside 0 to 3 falls back to "changed", while
            // the bracketed part below still shows the number received.
            static char const* const kinds[] = {"changed", "value changed", "units changed", "value and units changed"};
            out << set << "." << value << " " << kinds[code >= 0 && code < 4 ? code : 0];
        }
        out << "  [Set \"" << set << "\", Value \"" << value << "\", Change " << code << "]";
        return out.str();
    }

    std::map<std::string, Instance> byName;
    std::map<std::u16string, std::string> nameOfUuid;
};

} // namespace

int main() {
    try {
        // The metamodel is defined, woven and registered on first use.
        MetaPackageCorvane_analysis_datamodel::getInstance();
        Analysis analysis;
        analysis.instantiate();
        analysis.printTree();

        // The lambdas capture by reference, which is enough because edit runs them before it
        // returns.
        analysis.edit("Edit 1: the drive's mass becomes 14 kg", [&] {
            analysis.setNumber(analysis.drive, analysis.driveValues, u"mass", 14, u"kg");
        });
        analysis.edit("Edit 2: the drive is renamed \"MainDrive\"", [&] { analysis.drive->setP_Name(u"MainDrive"); });
        analysis.edit("Edit 3: the sensor is deleted", [&] { analysis.sensor->destroy(); });
        // The undo is asked of the specification's model, where the sensor was deleted, not of the
        // analysis model.
        analysis.edit("Undo of edit 3", [&] { analysis.spec.spec()->undo(); });
        std::cout << "\nThe sensor is back: "
                  << (analysis.sensor ? utf8(analysis.sensor->getP_Name()) + " in " + utf8(analysis.top->getP_Name())
                                      : std::string("no"))
                  << "\n";
        return 0;
    } catch (std::exception const& e) {
        std::cerr << "example failed: " << e.what() << "\n";
        return 1;
    }
}
