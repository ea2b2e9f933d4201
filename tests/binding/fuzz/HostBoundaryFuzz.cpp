// Fuzz target of the host boundary: the bytes are a host script (HostScript.hpp); a broken rule
// aborts with what was found, crashes and sanitizer reports speak for themselves.

#include "HostScript.hpp"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    hostfuzz::Report const report = hostfuzz::runScript(data, size);
    if (!report.finding.empty()) {
        for (std::string const& line : report.trace)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::fprintf(stderr, "host boundary fault: %s\n", report.finding.c_str());
        std::abort();
    }
    return 0;
}
