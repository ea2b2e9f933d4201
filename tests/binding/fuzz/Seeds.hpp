#pragma once

// The seed scripts of the host boundary's corpus, one per kind of call sequence. The corpus holds
// each as fuzz/corpus/seed-<name>; binding_host_fuzz_seeds <corpus dir> writes them again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostfuzz {

struct Seed {
    std::string name;
    std::vector<std::uint8_t> bytes;
    // Calls of the script that succeed, at least: a seed that stops reaching its calls after a
    // change of the script form or of the system is noticed.
    std::size_t succeeding;
};

std::vector<Seed> seeds();

} // namespace hostfuzz
