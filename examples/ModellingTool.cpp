/*
 * Builds a small specification natively, describes it to a script as host objects and changes it
 * on request. The constructor makes the elements and their values, and handOver walks them into a
 * GivenSpecification that names connector ends by text. The edits go through the element handles
 * kept as members, so they act on the same elements that were handed over. storyEdits lists the
 * edits as functions that take the tool, and closeModels ends the models, at the latest from the
 * destructor.
 */
#include "ModellingTool.hpp"

#include <corvane/analysis/zi/Invoke.hpp>
#include <corvane/property/Value.hpp>
#include <qm/zero/zi/testing/Elements.hpp>
#include <zx/zx.hpp>

#include <map>
#include <memory>

namespace corvane::examples {

namespace {

namespace design = corvane::architecture::model::design;
namespace property = corvane::property;
using zemlo::test::HostValue;

// The element's host object under its own class, as the binding announces its results.
template <class X>
HostValue objectOf(X const& element) {
    return HostValue(corvane::analysis::zi::announceResult(element));
}

void setNumber(corvane::standin::SpecFixture& spec, corvane::internal::NamedElement const& element,
               property::PropertySetUsage const& set, std::u16string const& name, double number,
               std::u16string const& units) {
    // Owns the array until the function returns or setValue throws.
    std::unique_ptr<zxArray_tag, void (*)(zxArray_tag*)> const value(zxCreateDoubleScalar(number), &zxDestroyArray);
    spec.setValue(element, set, name, value.get(), units);
}

} // namespace

// The initialisers use members set before them, which the declaration order in the class allows:
// m_spec first, then the architectures, then the components placed in them.
ModellingTool::ModellingTool()
    : m_top(m_spec.architecture(u"Top")), m_motor(m_spec.architecture(u"Motor", m_spec.lib())),
      m_controller(m_spec.component(m_top, u"Controller")), m_drive(m_spec.component(m_top, u"Drive", m_motor)),
      m_sensor(m_spec.component(m_top, u"Sensor")), m_physical(m_spec.propertySet(u"Physical", {u"mass", u"power"})) {
    // The motor's shaft must exist before the drive's port, which is made from it.
    design::ArchitecturePort const motorShaft = m_spec.architecturePort(m_motor, u"shaft");
    design::ComponentPort const controllerCmd = m_spec.componentPort(m_controller, u"cmd");
    design::ComponentPort const driveShaft = m_spec.componentPort(m_drive, u"shaft", motorShaft);
    m_spec.componentPort(m_sensor, u"out");
    m_spec.connector(m_top, u"link", controllerCmd, driveShaft);
    m_driveValues = m_spec.apply(m_drive, m_physical);
    m_sensorValues = m_spec.apply(m_sensor, m_physical);
    setNumber(m_spec, m_drive, m_driveValues, u"mass", 12.5, u"kg");
    setNumber(m_spec, m_drive, m_driveValues, u"power", 750, u"W");
    setNumber(m_spec, m_sensor, m_sensorValues, u"mass", 0.2, u"kg");
}

ModellingTool::~ModellingTool() { closeModels(); }

GivenSpecification ModellingTool::handOver() {
    GivenSpecification given;
    given.name = m_top->getP_Name();
    given.architecture = objectOf(m_top);
    given.analysisModel = qm::zero::zi::testing::holdModel(m_model);
    // Maps each port's identity to a text such as "Controller.cmd". The component loop has to
    // finish before the connectors are read, since they find their ends here.
    std::map<qm::zero::ModelElement::Impl const*, std::u16string> ends;
    for (design::BaseComponent const& component : m_top->getComponents()) {
        // The reference stays valid through the pass because nothing else is appended to
        // given.components until the next one.
        GivenComponent& entry = given.components.emplace_back();
        entry.name = component->getP_Name();
        entry.object = objectOf(component);
        for (design::ComponentPort const& port : component->getPorts()) {
            entry.ports.push_back({port->getP_Name(), objectOf(port)});
            ends[port.getImpl()] = entry.name + u"." + port->getP_Name();
        }
        // Only usages with a specified value give an entry; the others are left out.
        for (property::PropertySetUsage const& set : component->getPropertySets())
            for (property::PropertyUsage const& usage : set->getUsages())
                if (property::Value const value = m_spec.value(component, set, usage->getP_Name()))
                    entry.values.push_back({set->getP_Name(), usage->getP_Name(), objectOf(usage),
                                            HostValue::copyOf(value->getCachedValue()), value->getUnits()});
    }
    // at() throws for an end that is not a port of one of the architecture's components, so no
    // connector is handed over with an unnamed end.
    for (design::BaseConnector const& connector : m_top->getConnectors())
        given.connectors.push_back({connector->getP_Name(), objectOf(connector), ends.at(connector->getSource().getImpl()),
                                    ends.at(connector->getDestination().getImpl())});
    return given;
}

void ModellingTool::setDriveMass(double kilograms) { setNumber(m_spec, m_drive, m_driveValues, u"mass", kilograms, u"kg"); }

void ModellingTool::renameDrive(std::u16string const& name) { m_drive->setP_Name(name); }

void ModellingTool::deleteSensor() { m_sensor->destroy(); }
void ModellingTool::deleteMotor() { m_motor->destroy(); }

// Each model is closed only while alive, so the call can be repeated: the destructor calls it
// again after an explicit close. The analysis model goes before the specification it was made
// from.
void ModellingTool::closeModels() {
    if (m_model->isAlive())
        m_model->close();
    for (qm::zero::Model const& model : {m_spec.spec(), m_spec.lib()})
        if (model->isAlive())
            model->close();
}

std::vector<Edit> const& storyEdits() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas capture nothing and work on whichever tool they are given.
    static std::vector<Edit> const edits = {
        {"the drive's mass becomes 14 kg", [](ModellingTool& tool) { tool.setDriveMass(14); }},
        {"the drive is renamed \"MainDrive\"", [](ModellingTool& tool) { tool.renameDrive(u"MainDrive"); }},
        {"the sensor is deleted", [](ModellingTool& tool) { tool.deleteSensor(); }},
    };
    return edits;
}

} // namespace corvane::examples
