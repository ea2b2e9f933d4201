#pragma once

// What an ArchitectureInstance asks of its specification listener. The listener class is built in
// tracking, above the model; it implements this interface, and the layer above both installs the
// maker. So the model neither names the listener's members nor links its code, and the libraries
// link in the order they are built.

#include "corvane/analysis/Instance.hpp"

#include <qm/zero/QM0.hpp>

#include <memory>

namespace corvane::architecture::model::design {
class Architecture;
}

namespace corvane::analysis {

class ArchitectureInstance;
class SpecificationListener;

namespace internal {

class ListenerControl {
public:
    using Architecture = architecture::model::design::Architecture;

    virtual ~ListenerControl() = default;

    virtual void createListener(Architecture const& architecture) = 0;
    virtual void startListener(Architecture const& architecture) = 0;
    virtual void stopListener(Architecture const& architecture) = 0;
    virtual void stopAll() = 0;
    virtual void addToMap(Instance const& instance, qm::zero::ModelElement const& specification) = 0;
    virtual void removeFromMap(Instance const& instance, qm::zero::ModelElement const& specification) = 0;
    virtual void openRemovalJournal() = 0;
    virtual void closeRemovalJournal() noexcept = 0;
    virtual void restoreRemovals() = 0;
};

// The listener as the model drives it; the one place that sees the listener class whole.
ListenerControl& controlOf(SpecificationListener& listener) noexcept;

// Makes the listener of an ArchitectureInstance that has none. Without an installed maker (the
// layer above the model and tracking is not linked) it raises std::logic_error.
using ListenerMaker = std::shared_ptr<SpecificationListener> (*)(ArchitectureInstance const& owner);
void installListenerMaker(ListenerMaker maker) noexcept;
std::shared_ptr<SpecificationListener> makeListener(ArchitectureInstance const& owner);

} // namespace internal
} // namespace corvane::analysis
