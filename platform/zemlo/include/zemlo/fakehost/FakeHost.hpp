#pragma once

// Controls of the fake host, for tests only.

#include <cstddef>

namespace zemlo::fakehost {

// Number of calls of the host error call since the process started.
std::size_t hostErrorCalls() noexcept;

// While one of these lives, the host error call returns instead of raising, as a host that does
// not take over would.
class HostErrorCallReturns {
public:
    HostErrorCallReturns() noexcept;
    ~HostErrorCallReturns();
    HostErrorCallReturns(HostErrorCallReturns const&) = delete;
    HostErrorCallReturns& operator=(HostErrorCallReturns const&) = delete;

private:
    bool previous_;
};

// Host arrays alive in the process (every kind, nested ones included), and among them the copies
// made for property containment. Tests compare them before and after a scope.
std::size_t liveArrays() noexcept;
std::size_t liveContainedCopies() noexcept;

} // namespace zemlo::fakehost
