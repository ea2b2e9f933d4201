#pragma once
#include <stdexcept>

namespace corvane::services::proxy {

// A proxy source whose target cannot be reached: its model is closed or unknown, or the element is
// gone. A logic error, so that callers which treat an unreachable link as "no link" can catch it
// apart from every other failure.
class UnresolvedProxyError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Any other failure of the proxy services (an empty target, the test switch of ModelResolver).
class ProxyServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace corvane::services::proxy
