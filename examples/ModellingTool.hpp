#pragma once

// The modelling tool's side of the host-script examples: the specification, built natively in
// the sibling models as the tool builds it, its elements handed to a script as host objects, the
// framework model an analysis is made in, and the edits a user makes to the specification.

#include "AnalysisScript.hpp"

#include <corvane/standin/SpecFixture.hpp>

#include <functional>
#include <string>
#include <vector>

namespace corvane::examples {

class ModellingTool {
public:
    // Top in "spec" holds a controller, a drive standing for the architecture Motor of the
    // library model "lib", and a sensor; a connector links the controller's command port to the
    // drive's shaft; the drive and the sensor carry values of the property set "Physical".
    ModellingTool();
    ~ModellingTool();
    ModellingTool(ModellingTool const&) = delete;
    ModellingTool& operator=(ModellingTool const&) = delete;

    // The specification's elements announced to the host, as the tool hands them to an analysis.
    GivenSpecification handOver();

    void setDriveMass(double kilograms);
    void renameDrive(std::u16string const& name);
    void deleteSensor();
    // Deletes the architecture the drive stands for, in the library model.
    void deleteMotor();
    // Closes the analysis model and the specification's models.
    void closeModels();

    qm::zero::Model const& analysisModel() const { return m_model; }

private:
    corvane::standin::SpecFixture m_spec;
    qm::zero::Model m_model = qm::zero::Model::create(u"analysis");
    corvane::standin::design::Architecture m_top;
    corvane::standin::design::Architecture m_motor;
    corvane::standin::design::Component m_controller, m_drive, m_sensor;
    corvane::property::PropertySet m_physical;
    corvane::property::PropertySetUsage m_driveValues, m_sensorValues;
};

// One edit of the specification, as the examples make it and name it.
struct Edit {
    std::string title;
    std::function<void(ModellingTool&)> change;
};
// A value, a rename, a deletion.
std::vector<Edit> const& storyEdits();

} // namespace corvane::examples
