/*
 * Keeps one shallow listener registered with the model of an architecture. Whether it is attached
 * is not a flag but is read from the held model handle, which start fills and which stop and
 * detach empty.
 */
#include "corvane/analysis/ModelListener.hpp"

namespace corvane::analysis {

ModelListener::ModelListener(SpecificationListener* owner, architecture::model::design::Architecture const& architecture)
    : m_architecture(architecture), m_owner(owner) {}

ModelListener::~ModelListener() {
    if (m_model.getImpl() != nullptr && m_model->isAlive()) {
        m_model->removeListener(this);
    }
}

bool ModelListener::isAttached() const noexcept { return m_model.getImpl() != nullptr && m_model->isAlive(); }

void ModelListener::start() {
    if (isAttached()) {
        return;
    }
    // Detached: no architecture, so nothing to watch.
    if (m_architecture.getImpl() == nullptr) {
        return;
    }
    qm::zero::Model const model = m_architecture->getModel();
    m_model = model;
    m_model->addShallowListener(this);
}

void ModelListener::stop() {
    if (!isAttached()) {
        return;
    }
    // Unregistering needs the handle, so it comes before the handle is emptied.
    m_model->removeListener(this);
    m_model = qm::zero::Model();
}

// Drops both handles without unregistering; a later start finds no architecture and returns.
void ModelListener::detach() {
    m_model = qm::zero::Model();
    m_architecture = architecture::model::design::Architecture();
}

} // namespace corvane::analysis
