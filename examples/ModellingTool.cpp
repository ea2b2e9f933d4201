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
    std::unique_ptr<zxArray_tag, void (*)(zxArray_tag*)> const value(zxCreateDoubleScalar(number), &zxDestroyArray);
    spec.setValue(element, set, name, value.get(), units);
}

} // namespace

ModellingTool::ModellingTool()
    : top_(spec_.architecture(u"Top")), motor_(spec_.architecture(u"Motor", spec_.lib())),
      controller_(spec_.component(top_, u"Controller")), drive_(spec_.component(top_, u"Drive", motor_)),
      sensor_(spec_.component(top_, u"Sensor")), physical_(spec_.propertySet(u"Physical", {u"mass", u"power"})) {
    design::ArchitecturePort const motorShaft = spec_.architecturePort(motor_, u"shaft");
    design::ComponentPort const controllerCmd = spec_.componentPort(controller_, u"cmd");
    design::ComponentPort const driveShaft = spec_.componentPort(drive_, u"shaft", motorShaft);
    spec_.componentPort(sensor_, u"out");
    spec_.connector(top_, u"link", controllerCmd, driveShaft);
    driveValues_ = spec_.apply(drive_, physical_);
    sensorValues_ = spec_.apply(sensor_, physical_);
    setNumber(spec_, drive_, driveValues_, u"mass", 12.5, u"kg");
    setNumber(spec_, drive_, driveValues_, u"power", 750, u"W");
    setNumber(spec_, sensor_, sensorValues_, u"mass", 0.2, u"kg");
}

ModellingTool::~ModellingTool() { closeModels(); }

GivenSpecification ModellingTool::handOver() {
    GivenSpecification given;
    given.name = top_->getP_Name();
    given.architecture = objectOf(top_);
    given.analysisModel = qm::zero::zi::testing::holdModel(model_);
    std::map<qm::zero::ModelElement::Impl const*, std::u16string> ends;
    for (design::BaseComponent const& component : top_->getComponents()) {
        GivenComponent& entry = given.components.emplace_back();
        entry.name = component->getP_Name();
        entry.object = objectOf(component);
        for (design::ComponentPort const& port : component->getPorts()) {
            entry.ports.push_back({port->getP_Name(), objectOf(port)});
            ends[port.getImpl()] = entry.name + u"." + port->getP_Name();
        }
        for (property::PropertySetUsage const& set : component->getPropertySets())
            for (property::PropertyUsage const& usage : set->getUsages())
                if (property::Value const value = spec_.value(component, set, usage->getP_Name()))
                    entry.values.push_back({set->getP_Name(), usage->getP_Name(), objectOf(usage),
                                            HostValue::copyOf(value->getCachedValue()), value->getUnits()});
    }
    for (design::BaseConnector const& connector : top_->getConnectors())
        given.connectors.push_back({connector->getP_Name(), objectOf(connector), ends.at(connector->getSource().getImpl()),
                                    ends.at(connector->getDestination().getImpl())});
    return given;
}

void ModellingTool::setDriveMass(double kilograms) { setNumber(spec_, drive_, driveValues_, u"mass", kilograms, u"kg"); }

void ModellingTool::renameDrive(std::u16string const& name) { drive_->setP_Name(name); }

void ModellingTool::deleteSensor() { sensor_->destroy(); }
void ModellingTool::deleteMotor() { motor_->destroy(); }

void ModellingTool::closeModels() {
    if (model_->isAlive())
        model_->close();
    for (qm::zero::Model const& model : {spec_.spec(), spec_.lib()})
        if (model->isAlive())
            model->close();
}

std::vector<Edit> const& storyEdits() {
    static std::vector<Edit> const edits = {
        {"the drive's mass becomes 14 kg", [](ModellingTool& tool) { tool.setDriveMass(14); }},
        {"the drive is renamed \"MainDrive\"", [](ModellingTool& tool) { tool.renameDrive(u"MainDrive"); }},
        {"the sensor is deleted", [](ModellingTool& tool) { tool.deleteSensor(); }},
    };
    return edits;
}

} // namespace corvane::examples
