/*
 * Files instances under specification elements, one chain per specification from newest to oldest,
 * and holds one model listener per model. The pairs with their links live in m_pairs, the two ends
 * of each chain in m_bySpecification, and insert and erase must keep both in step. While the
 * removal journal is open, erase also records what it takes out, so that restoreRemovals can put
 * it back in place.
 */
#include "corvane/analysis/SpecificationListener.hpp"

#include "InstancePairs.hpp"

#include <cstdint>
#include <cstring>

namespace corvane::analysis {

using qm::zero::ModelElement;
using architecture::model::design::Architecture;

namespace {
constexpr internal::InstancePairs::Link NONE = internal::InstancePairs::NONE;
}

// Uses the first eight bytes of the model's UUID, so handles to the same model hash alike. An
// empty handle hashes to 0 instead of being dereferenced.
std::size_t SpecificationListener::ModelHash::operator()(qm::zero::Model const& model) const noexcept {
    if (model.getImpl() == nullptr) {
        return 0;
    }
    std::uint64_t head = 0;
    std::memcpy(&head, model->getUUID().data, sizeof head);
    return static_cast<std::size_t>(head);
}

SpecificationListener::SpecificationListener(ArchitectureInstance const& owner)
    : m_modelListeners(1), m_architectureInstance(owner),
      m_bySpecification(std::make_unique<internal::SpecificationEnds>()),
      m_pairs(std::make_unique<internal::InstancePairs>()) {
    m_modelListeners.max_load_factor(1.0F);
}

SpecificationListener::~SpecificationListener() {
    // Listeners go first: destroying one unregisters it from its model if that is still alive.
    m_modelListeners.clear();
    m_pairs->clear();
    m_journal.clear();
    m_bySpecification->clear();
    m_architectureInstance = ArchitectureInstance();
}

ModelListener* SpecificationListener::findListener(qm::zero::Model const& model) const {
    auto const found = m_modelListeners.find(model);
    return found == m_modelListeners.end() ? nullptr : found->second.get();
}

// The key is the model, so a second architecture in the same model gets no listener of its own.
// The new listener is idle until startListener.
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

// The entries stay in the map, so startListener can attach them again.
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
    // A pair already filed keeps its place; adding it again does not make it the newest.
    if (m_pairs->find(specification.getImpl(), instance.getImpl()) != nullptr) {
        return;
    }
    internal::ListEnds& ends = m_bySpecification->fileUnder(specification);
    try {
        // Passing the newest instance as the older neighbour puts the new one in front: B, A
        // becomes C, B, A.
        insert(ends.specification, ends, instance, ends.newest);
    } catch (...) {
        // A null newest end means that no instance is filed here, so the entry must not outlive
        // the failed insert. An entry with earlier instances stays.
        if (ends.newest == nullptr) {
            m_bySpecification->erase(ends);
        }
        throw;
    }
}

// Places the instance directly on the newer side of `older`, or at the oldest end when `older` is
// null. With the chain C, B, A, inserting X with older B gives C, X, B, A; with null it gives C,
// B, A, X. In an empty chain both links are NONE and X becomes both ends.
void SpecificationListener::insert(ModelElement const& specification, internal::ListEnds& ends,
                                   Instance const& instance, ModelElement::Impl const* older) {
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

// Returns false when the pair is not filed. Ends that become empty are left for the caller to
// erase, since the caller still holds the reference.
bool SpecificationListener::erase(ModelElement const& specification, internal::ListEnds& ends,
                                  ModelElement::Impl const* instance) {
    internal::InstancePairs::Pair* const pair = m_pairs->find(specification.getImpl(), instance);
    if (pair == nullptr) {
        return false;
    }
    ModelElement::Impl const* const newer = m_pairs->instanceAt(pair->newer);
    ModelElement::Impl const* const older = m_pairs->instanceAt(pair->older);
    // Recorded while the pair still exists and before anything changes, so a throwing push_back
    // leaves the chain intact. The older neighbour marks the place to return to.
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
    internal::ListEnds* const ends = m_bySpecification->find(specification.getImpl());
    if (ends == nullptr || !erase(ends->specification, *ends, instance.getImpl())) {
        return;
    }
    // That was the last instance, so the specification's entry goes too.
    if (ends->newest == nullptr) {
        m_bySpecification->erase(*ends);
    }
}

std::vector<Instance> SpecificationListener::instancesFor(ModelElement const& specification) const {
    internal::ListEnds const* const ends = m_bySpecification->find(specification.getImpl());
    if (ends == nullptr) {
        return {};
    }
    std::vector<Instance> instances;
    internal::InstancePairs const& pairs = *m_pairs;
    // Walks from the newest instance along the older links, so the result is ordered newest first.
    for (auto link = pairs.linkOf(pairs.find(specification.getImpl(), ends->newest)); link != NONE;) {
        instances.push_back(pairs.at(link).instance);
        link = pairs.at(link).older;
    }
    return instances;
}

void SpecificationListener::eraseSpecification(ModelElement const& specification) {
    internal::ListEnds* const ends = m_bySpecification->find(specification.getImpl());
    if (ends == nullptr) {
        return;
    }
    // Each erase moves the newest end to the next older instance, and the loop ends when that
    // becomes null.
    while (ends->newest != nullptr) {
        erase(ends->specification, *ends, ends->newest);
    }
    m_bySpecification->erase(*ends);
}

// Starts with an empty journal; records from an earlier opening are discarded.
void SpecificationListener::openRemovalJournal() {
    m_journal.clear();
    m_journaling = true;
}

void SpecificationListener::closeRemovalJournal() noexcept {
    m_journaling = false;
    m_journal.clear();
}

// Example: from C, B, A, C is erased (older neighbour B), then B (older neighbour A). Backwards, B
// returns before A and C before B, giving C, B, A. Forwards, C would not find B and would land
// behind A.
void SpecificationListener::restoreRemovals() {
    m_journaling = false;
    // Last erased first: the pair each one preceded is back (or was never erased) by then.
    for (auto removal = m_journal.rbegin(); removal != m_journal.rend(); ++removal) {
        // The entry may have been erased along with its last instance, so it is filed anew if
        // needed.
        internal::ListEnds& ends = m_bySpecification->fileUnder(removal->specification);
        ModelElement::Impl const* older = removal->next;
        // A neighbour that is no longer filed cannot mark a place, so the instance goes to the
        // oldest end.
        if (older != nullptr && m_pairs->find(removal->specification.getImpl(), older) == nullptr) {
            older = nullptr;
        }
        insert(removal->specification, ends, removal->instance, older);
    }
    m_journal.clear();
}

} // namespace corvane::analysis
