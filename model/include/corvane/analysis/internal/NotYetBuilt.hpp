#pragma once

// Members a later part of the model fills in (specification links, cached value lookup): they are
// declared where they belong and raise this until their bodies are written, so no caller mistakes
// them for working ones.

#include <stdexcept>

namespace corvane::analysis::internal {

class NotYetBuilt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void notYetBuilt(char const* member);

} // namespace corvane::analysis::internal
