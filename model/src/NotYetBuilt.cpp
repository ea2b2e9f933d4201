#include "corvane/analysis/internal/NotYetBuilt.hpp"

#include <string>

namespace corvane::analysis::internal {

void notYetBuilt(char const* member) { throw NotYetBuilt(std::string(member) + " is not built yet"); }

} // namespace corvane::analysis::internal
