#pragma once
#include <cstdint>

namespace qm::zero {

// What a keyed map does when an insert meets a key held by another element.
enum CollisionResolution : int32_t {
    THROW_ON_COLLISION = 0,
    KEEP_EXISTING = 1,
    REPLACE_EXISTING = 2,
};

// Multiplicity and collection kind of a property.
enum class ValueFlags : int32_t {
    SINGLE = 1,
    SEQUENCE = 2,
    SET = 4,
    MULTIMAP = 5,
    MAP = 6,
};

// How findElement treats elements that are no longer alive.
enum class FindElementBehavior : int32_t {
    LIVE_ONLY = 0,
    INCLUDE_DEAD = 1,
};

} // namespace qm::zero
