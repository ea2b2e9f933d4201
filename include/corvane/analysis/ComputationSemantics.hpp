#pragma once

#include <cstdint>

namespace corvane::analysis {

// How an analysis property's value comes about: set on its own, or computed from other values.
// The enumerators are persisted by name and by number, so neither may change.
enum class ComputationSemantics : std::int32_t {
    INDEPENDENT = 0,
    DEPENDENT = 1,
};

} // namespace corvane::analysis
