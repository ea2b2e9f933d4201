#pragma once

// A host-language error as the fake host raises it: what the host's own error handling would
// catch after a native library raised a failure.

#include "plinthos/core/except/IException.hpp"
#include "zemlo/HostCallError.hpp"

#include <memory>

namespace zemlo {

// Its identifier is that of the failure it was given.
class HostError : public HostCallError {
public:
    explicit HostError(plinthos::core::except::IUserException const& error);

    // The failure the host was given, as an independent copy.
    plinthos::core::except::IUserException const& error() const noexcept { return *error_; }

private:
    std::shared_ptr<plinthos::core::except::IUserException const> error_;
};

} // namespace zemlo
