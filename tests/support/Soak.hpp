#pragma once

// Seeds and lengths of the randomized round trips, taken from the environment for a soak:
//
//   CORVANE_SOAK_SEEDS  seeds in place of the test's own: "a,b,c", a range "a-b", or both mixed
//   CORVANE_SOAK_STEPS  steps (transactions, rounds) per seed in place of the test's own
//
// Unset, every test runs its own seeds and length. Each test names the seed it fails with.

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace soak {

inline std::vector<unsigned> seeds(std::initializer_list<unsigned> defaults) {
    char const* text = std::getenv("CORVANE_SOAK_SEEDS");
    if (text == nullptr || *text == '\0')
        return defaults;
    std::vector<unsigned> parsed;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::size_t const dash = item.find('-');
        unsigned long const first = std::stoul(item.substr(0, dash));
        unsigned long const last = dash == std::string::npos ? first : std::stoul(item.substr(dash + 1));
        if (last < first)
            throw std::invalid_argument("CORVANE_SOAK_SEEDS: a range ends below its start");
        for (unsigned long seed = first; seed <= last; ++seed)
            parsed.push_back(static_cast<unsigned>(seed));
    }
    return parsed;
}

inline int steps(int defaults) {
    char const* text = std::getenv("CORVANE_SOAK_STEPS");
    return text == nullptr || *text == '\0' ? defaults : std::stoi(text);
}

inline std::string seedTrace(unsigned seed) { return "seed " + std::to_string(seed) + " (CORVANE_SOAK_SEEDS=" + std::to_string(seed) + " repeats it)"; }

} // namespace soak
