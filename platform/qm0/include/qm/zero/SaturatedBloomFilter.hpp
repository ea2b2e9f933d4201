#pragma once
// Counting filter over element UUIDs: contains() may answer true for an absent UUID, never false
// for a present one. A counter that reaches its limit stays there, so removal never makes a
// present UUID look absent.
#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstdint>

namespace qm::zero {

class SaturatedBloomFilter {
public:
    void add(boost::uuids::uuid const& uuid) noexcept;
    bool contains(boost::uuids::uuid const& uuid) const noexcept;
    void remove(boost::uuids::uuid const& uuid) noexcept;

private:
    static constexpr std::size_t SIZE = 1024;
    static constexpr int HASHES = 3;
    static constexpr uint8_t SATURATED = 255;
    std::size_t slot(boost::uuids::uuid const& uuid, int i) const noexcept;
    std::array<uint8_t, SIZE> m_counters{};
};

} // namespace qm::zero
