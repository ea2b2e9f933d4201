#include "corvane/analysis/SpecificationListener.hpp"

#include "InstancePairs.hpp"

#include <qm/zero/Hashers.hpp>

#include <cstdint>
#include <cstring>

namespace corvane::analysis {

using qm::zero::ModelElement;
using architecture::model::design::Architecture;

namespace {
constexpr internal::InstancePairs::Link NONE = internal::InstancePairs::NONE;
}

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

SpecificationListener::SpecificationListener(ArchitectureInstance const& owner)
    : m_modelListeners(1), m_architectureInstance(owner), m_bySpecification(1),
      m_pairs(std::make_unique<internal::InstancePairs>()) {
    m_modelListeners.max_load_factor(1.0F);
    m_bySpecification.max_load_factor(1.0F);
}

SpecificationListener::~SpecificationListener() {
    m_modelListeners.clear();
    m_pairs->clear();
    m_journal.clear();
    m_bySpecification.clear();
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

std::size_t SpecificationListener::mapSize() const noexcept { return m_pairs->size(); }

void SpecificationListener::addToMap(Instance const& instance, ModelElement const& specification) {
    // No change can ever be looked up under a missing element (a component without architecture).
    if (!instance.getImpl() || !specification.getImpl()) {
        return;
    }
    if (m_pairs->find(specification.getImpl(), instance.getImpl()) != nullptr) {
        return;
    }
    auto const filed = m_bySpecification.try_emplace(specification).first;
    try {
        insert(filed->first, filed->second, instance, filed->second.newest);
    } catch (...) {
        if (filed->second.newest == nullptr) {
            m_bySpecification.erase(filed);
        }
        throw;
    }
}

void SpecificationListener::insert(ModelElement const& specification, Ends& ends, Instance const& instance,
                                   ModelElement::Impl const* older) {
    m_pairs->reserveOne();
    ModelElement::Impl const* const key = specification.getImpl();
    internal::InstancePairs::Link const olderLink = older != nullptr ? m_pairs->linkOf(m_pairs->find(key, older)) : NONE;
    internal::InstancePairs::Link const newerLink = olderLink != NONE ? m_pairs->at(olderLink).newer
                                                    : ends.oldest != nullptr ? m_pairs->linkOf(m_pairs->find(key, ends.oldest))
                                                                             : NONE;
    m_pairs->insert(key, instance, newerLink, olderLink);
    if (newerLink == NONE) {
        ends.newest = instance.getImpl();
    }
    if (olderLink == NONE) {
        ends.oldest = instance.getImpl();
    }
}

bool SpecificationListener::erase(ModelElement const& specification, Ends& ends, ModelElement::Impl const* instance) {
    internal::InstancePairs::Pair* const pair = m_pairs->find(specification.getImpl(), instance);
    if (pair == nullptr) {
        return false;
    }
    ModelElement::Impl const* const newer = m_pairs->instanceAt(pair->newer);
    ModelElement::Impl const* const older = m_pairs->instanceAt(pair->older);
    if (m_journaling) {
        m_journal.push_back({specification, pair->instance, older});
    }
    if (newer == nullptr) {
        ends.newest = older;
    }
    if (older == nullptr) {
        ends.oldest = newer;
    }
    // Held until the map is whole again: the last count may free the instance.
    Instance const dropped = m_pairs->erase(*pair);
    return true;
}

void SpecificationListener::removeFromMap(Instance const& instance, ModelElement const& specification) {
    auto const filed = m_bySpecification.find(specification);
    if (filed == m_bySpecification.end() || !erase(filed->first, filed->second, instance.getImpl())) {
        return;
    }
    if (filed->second.newest == nullptr) {
        m_bySpecification.erase(filed);
    }
}

std::vector<Instance> SpecificationListener::instancesFor(ModelElement const& specification) const {
    auto const filed = m_bySpecification.find(specification);
    if (filed == m_bySpecification.end()) {
        return {};
    }
    std::vector<Instance> instances;
    internal::InstancePairs const& pairs = *m_pairs;
    for (auto link = pairs.linkOf(pairs.find(specification.getImpl(), filed->second.newest)); link != NONE;) {
        instances.push_back(pairs.at(link).instance);
        link = pairs.at(link).older;
    }
    return instances;
}

void SpecificationListener::eraseSpecification(ModelElement const& specification) {
    auto const filed = m_bySpecification.find(specification);
    if (filed == m_bySpecification.end()) {
        return;
    }
    while (filed->second.newest != nullptr) {
        erase(filed->first, filed->second, filed->second.newest);
    }
    m_bySpecification.erase(filed);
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
    // Last erased first: the pair each one preceded is back (or was never erased) by then.
    for (auto removal = m_journal.rbegin(); removal != m_journal.rend(); ++removal) {
        Ends& ends = m_bySpecification[removal->specification];
        ModelElement::Impl const* older = removal->next;
        if (older != nullptr && m_pairs->find(removal->specification.getImpl(), older) == nullptr) {
            older = nullptr;
        }
        insert(removal->specification, ends, removal->instance, older);
    }
    m_journal.clear();
}

} // namespace corvane::analysis
