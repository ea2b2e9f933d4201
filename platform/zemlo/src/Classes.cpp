#include "Array.hpp"

namespace zemlo::detail {

bool conformsTo(std::string const& className, std::string const& baseName) { return className == baseName; }

} // namespace zemlo::detail
