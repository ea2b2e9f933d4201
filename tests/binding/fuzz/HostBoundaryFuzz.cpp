// Fuzz target of the host boundary: the bytes are a host script (HostScript.hpp); a broken rule
// aborts with what was found, crashes and sanitizer reports speak for themselves.

#include "HostScript.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The coverage counters (the linker's bounds of their section). The rules' walks of the models
// run with the counters saved and put back after, so they add no features of their own.
extern "C" {
extern std::uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern std::uint8_t __stop___sancov_cntrs[] __attribute__((weak));
}

namespace {

std::vector<std::uint8_t>& savedCounters() {
    static std::vector<std::uint8_t> saved;
    return saved;
}

void enterRules() {
    if (__start___sancov_cntrs != nullptr)
        savedCounters().assign(__start___sancov_cntrs, __stop___sancov_cntrs);
}

void leaveRules() {
    if (__start___sancov_cntrs != nullptr)
        std::copy(savedCounters().begin(), savedCounters().end(), __start___sancov_cntrs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static bool const bracketed = (hostfuzz::setRuleBracket(&enterRules, &leaveRules), true);
    (void)bracketed;
    hostfuzz::Report const report = hostfuzz::runScript(data, size);
    if (!report.finding.empty()) {
        for (std::string const& line : report.trace)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::fprintf(stderr, "host boundary fault: %s\n", report.finding.c_str());
        std::abort();
    }
    return 0;
}
