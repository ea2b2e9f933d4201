#pragma once

// Hash of a proxy identity for the proxy tables. Written out rather than taken from Boost, whose
// hash_combine changed its mixing after 1.74: stored tables and peers must see the same values.

#include "qm/zero/ProxyId.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace qm::zero::internal {

// The 64-bit combine step: multiply, xor-shift, multiply, then mix into the seed.
constexpr std::uint64_t hashCombine(std::uint64_t seed, std::uint64_t value) noexcept {
    constexpr std::uint64_t m = 0xc6a4a7935bd1e995ULL;
    std::uint64_t k = value * m;
    k ^= k >> 47;
    k *= m;
    seed ^= k;
    seed *= m;
    seed += 0xe6546b64ULL;
    return seed;
}

// Combines every UTF-16 code unit, in order, starting from 0.
constexpr std::uint64_t hashCodeUnits(std::u16string_view text) noexcept {
    std::uint64_t seed = 0;
    for (char16_t unit : text) {
        seed = hashCombine(seed, static_cast<std::uint64_t>(unit));
    }
    return seed;
}

} // namespace qm::zero::internal

// Over the two texts of the element identity; the model part does not enter the hash, so a proxy
// and the element's persistent identity from another model fall into the same bucket.
template <>
struct std::hash<qm::zero::ProxyId> {
    std::size_t operator()(qm::zero::ProxyId const& id) const noexcept {
        std::uint64_t const first = std::hash<std::u16string>{}(id.elementId.first);
        return static_cast<std::size_t>(
            qm::zero::internal::hashCombine(first, qm::zero::internal::hashCodeUnits(id.elementId.second)));
    }
};
