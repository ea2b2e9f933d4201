#include "corvane/analysis/internal/ListenerControl.hpp"

// The class definition only, for the conversion to its interface: nothing of tracking's code is
// called from here.
#include "corvane/analysis/SpecificationListener.hpp"

#include <atomic>
#include <stdexcept>

namespace corvane::analysis::internal {

namespace {

// Constant-initialised, so a maker installed by any static initialiser is seen.
std::atomic<ListenerMaker> s_maker{nullptr};

} // namespace

ListenerControl& controlOf(SpecificationListener& listener) noexcept { return listener; }

void installListenerMaker(ListenerMaker maker) noexcept { s_maker.store(maker); }

std::shared_ptr<SpecificationListener> makeListener(ArchitectureInstance const& owner) {
    ListenerMaker const maker = s_maker.load();
    if (maker == nullptr) {
        throw std::logic_error("no specification listener can be made: the weave layer is not linked");
    }
    return maker(owner);
}

} // namespace corvane::analysis::internal
