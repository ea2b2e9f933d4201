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

} // namespace zemlo::fakehost
