#pragma once

// The listener of an ArchitectureInstance: one ModelListener per framework model that holds a
// watched architecture, and the map from specification elements to the instances that stand for
// them, which the change tracking looks changed elements up in. The ArchitectureInstance holds it
// through a shared pointer in its transient `listener`; the listener holds the instance counted.

#include "corvane/analysis/ModelListener.hpp"

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/internal/ListenerControl.hpp"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvane::analysis {

namespace internal {
class InstancePairs;
class SpecificationEnds;
struct ListEnds;
} // namespace internal

class SpecificationListener : public internal::ListenerControl {
public:
    explicit SpecificationListener(ArchitectureInstance const& owner);
    // Model listeners first (each leaves its model), then the map, then the owner.
    ~SpecificationListener() override;
    SpecificationListener(SpecificationListener const&) = delete;
    SpecificationListener& operator=(SpecificationListener const&) = delete;

    // A model listener, not attached, for the architecture's model unless that model has one
    // (which then keeps the architecture it was made for).
    void createListener(architecture::model::design::Architecture const& architecture) override;
    // Attaches, respectively detaches, the model listener of the architecture's model; nothing
    // when that model has none. A stopped one stays filed.
    void startListener(architecture::model::design::Architecture const& architecture) override;
    void stopListener(architecture::model::design::Architecture const& architecture) override;
    bool hasListener(architecture::model::design::Architecture const& architecture) const;
    // Detaches every model listener (the owner is going).
    void stopAll() override;

    // Files the pair unless it is filed already; a new pair comes first among those of its
    // element. A null instance or element files nothing.
    void addToMap(Instance const& instance, qm::zero::ModelElement const& specification) override;
    // Erases the pair; nothing when it is not filed.
    void removeFromMap(Instance const& instance, qm::zero::ModelElement const& specification) override;
    // The instances filed under the element, most recently filed first.
    std::vector<Instance> instancesFor(qm::zero::ModelElement const& specification) const;
    // Erases every pair of the element.
    void eraseSpecification(qm::zero::ModelElement const& specification);
    std::size_t mapSize() const noexcept;

    // While a journal is open, erased pairs are remembered, so that a failed destruction of the
    // owner can file them again where they were.
    void openRemovalJournal() override;
    void closeRemovalJournal() noexcept override;
    void restoreRemovals() override;

    ArchitectureInstance const& getArchitectureInstance() const noexcept { return m_architectureInstance; }
    ModelListener* findListener(qm::zero::Model const& model) const;

private:
    struct ModelHash {
        std::size_t operator()(qm::zero::Model const& model) const noexcept;
    };
    struct ModelEqual {
        bool operator()(qm::zero::Model const& a, qm::zero::Model const& b) const noexcept {
            return a.getImpl() == b.getImpl();
        }
    };
    struct Removal {
        qm::zero::ModelElement specification;
        Instance instance;
        // The instance that followed it under the same element, null for the last one.
        qm::zero::ModelElement::Impl const* next;
    };

    // Erases the pair, journalled while a journal is open; false when it is not filed.
    bool erase(qm::zero::ModelElement const& specification, internal::ListEnds& ends,
               qm::zero::ModelElement::Impl const* instance);
    // Files the pair just before `older` (null: last) under the element.
    void insert(qm::zero::ModelElement const& specification, internal::ListEnds& ends, Instance const& instance,
                qm::zero::ModelElement::Impl const* older);

    std::unordered_map<qm::zero::Model, std::unique_ptr<ModelListener>, ModelHash, ModelEqual> m_modelListeners;
    ArchitectureInstance m_architectureInstance;
    // The newest and the oldest instance filed under each element.
    std::unique_ptr<internal::SpecificationEnds> m_bySpecification;
    // The pairs, found by element and instance, so that filing and erasing cost the same however
    // many instances share an element.
    std::unique_ptr<internal::InstancePairs> m_pairs;
    std::vector<Removal> m_journal;
    bool m_journaling = false;
};

} // namespace corvane::analysis
