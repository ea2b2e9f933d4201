#pragma once

// Watches one framework model that holds a watched architecture, for the SpecificationListener
// that owns it: while attached, every completed change set of that model reaches onReport.

#include "corvane/analysis/PendingChange.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <qm/zero/Listener.hpp>
#include <qm/zero/Model.hpp>

#include <memory>

struct zxArray_tag;

namespace corvane::analysis {

class SpecificationListener;

class ModelListener : public qm::zero::Listener {
public:
    // Made for the architecture whose model it will watch; not attached yet.
    ModelListener(SpecificationListener* owner, architecture::model::design::Architecture const& architecture);
    // Leaves the model first when still attached to it.
    ~ModelListener() override;
    ModelListener(ModelListener const&) = delete;
    ModelListener& operator=(ModelListener const&) = delete;

    // Attaches to the architecture's model unless attached to a live model already. After detach
    // there is no architecture to take a model from, and start does nothing.
    void start();
    // Leaves the model when attached to a live one; a model that is gone stays referenced until
    // the next start.
    void stop();
    // Lets go of the model and the architecture; the listener stays with its owner.
    void detach() override;

    // A completed change set of the watched model: builds the change report and sends it to the
    // host, whose failure leaves as an exception (the change set has committed by then).
    void onReport(std::shared_ptr<qm::zero::ReportData> const& report);
    // Collects the pending changes of the report, marks their instances and values not current
    // and destroys the instances of deleted elements, kept only while the instance model's
    // `immediateUpdate` is set; gives the host struct array of the records (the caller's), null
    // when there is none.
    zxArray_tag* buildReport(std::shared_ptr<qm::zero::ReportData> const& report);
    // The records of the report, in order: created value-table entries, deleted elements (whose
    // map entries go), then every modified element through classifyChange.
    void collectChanges(qm::zero::ReportData const& report, PendingChanges& pending);
    // The records one modified specification element gives; a component re-linked to another
    // architecture makes that architecture watched.
    static void classifyChange(ModelListener& listener, qm::zero::ReportData const& report, PendingChanges& pending,
                               qm::zero::ModelElement const& element);

    // Attached to a live model.
    bool isAttached() const noexcept;
    architecture::model::design::Architecture const& getArchitecture() const noexcept { return m_architecture; }
    SpecificationListener* getOwner() const noexcept { return m_owner; }

private:
    architecture::model::design::Architecture m_architecture;
    qm::zero::Model m_model;
    // Not counted: the owner outlives it.
    SpecificationListener* m_owner;
};

} // namespace corvane::analysis
