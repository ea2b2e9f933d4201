// Writes the seed scripts into the corpus directory given as the only argument:
//   build/plain/tests/binding/binding_host_fuzz_seeds tests/binding/fuzz/corpus

#include "Seeds.hpp"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    // argc counts the program name too, so 2 means one argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    for (hostfuzz::Seed const& seed : hostfuzz::seeds()) {
        // The seed story goes to <dir>/seed-story. The directory must exist, as opening a file
        // does not create it.
        std::string const path = std::string(argv[1]) + "/seed-" + seed.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        // Catches a failed open as well, and stops there; files already written stay.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), seed.bytes.size());
    }
    return 0;
}
