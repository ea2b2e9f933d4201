#include "zemlo/fakehost/FakeHost.hpp"

#include "FakeHostState.hpp"

namespace zemlo::fakehost {

namespace state {

HostErrorCall& hostErrorCall() noexcept {
    static HostErrorCall call;
    return call;
}

} // namespace state

std::size_t hostErrorCalls() noexcept { return state::hostErrorCall().calls; }

HostErrorCallReturns::HostErrorCallReturns() noexcept : previous_(state::hostErrorCall().returns) {
    state::hostErrorCall().returns = true;
}

HostErrorCallReturns::~HostErrorCallReturns() { state::hostErrorCall().returns = previous_; }

} // namespace zemlo::fakehost

#include "Array.hpp"

std::size_t zemlo::fakehost::liveArrays() noexcept { return detail::liveArrayCount(); }

std::size_t zemlo::fakehost::liveContainedCopies() noexcept { return detail::liveContainedCopyCount(); }
