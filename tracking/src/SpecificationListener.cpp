#include "corvane/analysis/SpecificationListener.hpp"

#include <qm/zero/Hashers.hpp>

#include <cstdint>
#include <cstring>

namespace corvane::analysis {

using qm::zero::ModelElement;
using architecture::model::design::Architecture;

std::size_t SpecificationListener::ModelHash::operator()(qm::zero::Model const& model) const noexcept {
    if (model.getImpl() == nullptr) {
        return 0;
    }
    std::uint64_t head = 0;
    std::memcpy(&head, model->getUUID().data, sizeof head);
    return static_cast<std::size_t>(head);
}

std::size_t SpecificationListener::ElementHash::operator()(ModelElement const& element) const noexcept {
    if (element.getImpl() == nullptr) {
        return 0;
    }
    return qm::zero::services::hashers::QM0Hasher<boost::uuids::uuid>()(element->getUUID());
}

std::size_t SpecificationListener::PairHash::operator()(PairKey const& key) const noexcept {
    std::hash<void const*> const hash;
    return hash(key.first) * 31 ^ hash(key.second);
}

SpecificationListener::SpecificationListener(ArchitectureInstance const& owner)
    : m_modelListeners(1), m_architectureInstance(owner), m_instancesBySpecification(1) {
    m_modelListeners.max_load_factor(1.0F);
    m_instancesBySpecification.max_load_factor(1.0F);
}

SpecificationListener::~SpecificationListener() {
    m_modelListeners.clear();
    m_pairs.clear();
    m_journal.clear();
    m_instancesBySpecification.clear();
    m_architectureInstance = ArchitectureInstance();
}

ModelListener* SpecificationListener::findListener(qm::zero::Model const& model) const {
    auto const found = m_modelListeners.find(model);
    return found == m_modelListeners.end() ? nullptr : found->second.get();
}

void SpecificationListener::createListener(Architecture const& architecture) {
    qm::zero::Model const model = architecture->getModel();
    if (findListener(model) != nullptr) {
        return;
    }
    m_modelListeners.emplace(model, std::make_unique<ModelListener>(this, architecture));
}

void SpecificationListener::startListener(Architecture const& architecture) {
    if (ModelListener* const listener = findListener(architecture->getModel())) {
        listener->start();
    }
}

void SpecificationListener::stopListener(Architecture const& architecture) {
    if (ModelListener* const listener = findListener(architecture->getModel())) {
        listener->stop();
    }
}

bool SpecificationListener::hasListener(Architecture const& architecture) const {
    return findListener(architecture->getModel()) != nullptr;
}

void SpecificationListener::stopAll() {
    for (auto& entry : m_modelListeners) {
        entry.second->stop();
    }
}

void SpecificationListener::addToMap(Instance const& instance, ModelElement const& specification) {
    // No change can ever be looked up under a missing element (a component without architecture).
    if (!instance.getImpl() || !specification.getImpl()) {
        return;
    }
    PairKey const key(specification.getImpl(), instance.getImpl());
    if (m_pairs.count(key) != 0) {
        return;
    }
    Entries& entries = m_instancesBySpecification[specification];
    entries.push_front(instance);
    try {
        m_pairs.emplace(key, entries.begin());
    } catch (...) {
        entries.pop_front();
        if (entries.empty()) {
            m_instancesBySpecification.erase(specification);
        }
        throw;
    }
}

void SpecificationListener::erase(ModelElement const& specification, Entries& entries, Entries::iterator position) {
    if (m_journaling) {
        auto const next = std::next(position);
        m_journal.push_back({specification, *position, next == entries.end() ? nullptr : next->getImpl()});
    }
    m_pairs.erase(PairKey(specification.getImpl(), position->getImpl()));
    entries.erase(position);
}

void SpecificationListener::removeFromMap(Instance const& instance, ModelElement const& specification) {
    auto const pair = m_pairs.find(PairKey(specification.getImpl(), instance.getImpl()));
    if (pair == m_pairs.end()) {
        return;
    }
    auto const filed = m_instancesBySpecification.find(specification);
    erase(filed->first, filed->second, pair->second);
    if (filed->second.empty()) {
        m_instancesBySpecification.erase(filed);
    }
}

std::vector<Instance> SpecificationListener::instancesFor(ModelElement const& specification) const {
    auto const filed = m_instancesBySpecification.find(specification);
    if (filed == m_instancesBySpecification.end()) {
        return {};
    }
    return {filed->second.begin(), filed->second.end()};
}

void SpecificationListener::eraseSpecification(ModelElement const& specification) {
    auto const filed = m_instancesBySpecification.find(specification);
    if (filed == m_instancesBySpecification.end()) {
        return;
    }
    while (!filed->second.empty()) {
        erase(filed->first, filed->second, filed->second.begin());
    }
    m_instancesBySpecification.erase(filed);
}

void SpecificationListener::openRemovalJournal() {
    m_journal.clear();
    m_journaling = true;
}

void SpecificationListener::closeRemovalJournal() noexcept {
    m_journaling = false;
    m_journal.clear();
}

void SpecificationListener::restoreRemovals() {
    m_journaling = false;
    // Last erased first: the entry each one followed is back (or was never erased) by then.
    for (auto removal = m_journal.rbegin(); removal != m_journal.rend(); ++removal) {
        Entries& entries = m_instancesBySpecification[removal->specification];
        Entries::iterator before = entries.end();
        if (removal->next != nullptr) {
            auto const next = m_pairs.find(PairKey(removal->specification.getImpl(), removal->next));
            if (next != m_pairs.end()) {
                before = next->second;
            }
        }
        auto const position = entries.insert(before, removal->instance);
        m_pairs.emplace(PairKey(removal->specification.getImpl(), removal->instance.getImpl()), position);
    }
    m_journal.clear();
}

} // namespace corvane::analysis
