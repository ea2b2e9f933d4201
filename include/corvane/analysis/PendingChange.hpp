#pragma once

// One pending change of a change report: an instance that a specification change concerns, and
// why. A report's records are collected in order (created, deleted, then modified elements) and
// handed to the host as one struct element each.

#include "corvane/analysis/Instance.hpp"

#include <corvane/internal/NamedElement.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::analysis {

struct PendingChange {
    // Bits of changeFlags; every record that is not a value record has none.
    static constexpr std::uint8_t CACHED_VALUE_CHANGED = 1;
    static constexpr std::uint8_t UNITS_CHANGED = 2;

    Instance instance;
    // A property set name, "#N" (name), "#I" (re-linked), "#D" (deleted), or empty (stereotypes,
    // structure).
    std::u16string label;
    // The property usage of a value change, the component or port of a name or link change, else
    // empty.
    corvane::internal::NamedElement element;
    std::uint8_t changeFlags = 0;
};

using PendingChanges = std::vector<PendingChange>;

} // namespace corvane::analysis
