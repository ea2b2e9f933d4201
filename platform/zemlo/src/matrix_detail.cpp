#include "matrix/detail.hpp"

#include "FakeHostState.hpp"
#include "zemlo/HostError.hpp"

namespace matrix::detail {

void do_legacy_zx_error(plinthos::core::except::IUserException const& error) {
    auto& call = zemlo::fakehost::state::hostErrorCall();
    ++call.calls;
    if (call.returns)
        return;
    throw zemlo::HostError(error);
}

} // namespace matrix::detail
