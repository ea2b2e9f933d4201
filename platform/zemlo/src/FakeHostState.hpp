#pragma once

// State of the fake host shared by its pieces; tests reach it through zemlo/fakehost/FakeHost.hpp.

#include <cstddef>

namespace zemlo::fakehost::state {

struct HostErrorCall {
    bool returns = false;
    std::size_t calls = 0;
};

HostErrorCall& hostErrorCall() noexcept;

} // namespace zemlo::fakehost::state
