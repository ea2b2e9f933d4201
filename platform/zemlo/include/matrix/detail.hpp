#pragma once

// Stand-in for the host's native error interface.

namespace plinthos::core::except {
class IUserException;
}

namespace matrix::detail {

// Raises the failure in the host as a host-language error: throws zemlo::HostError holding a
// clone of it. Returns only when a test told the fake host to (zemlo::fakehost::HostErrorCallReturns).
void do_legacy_zx_error(plinthos::core::except::IUserException const& error);

} // namespace matrix::detail
