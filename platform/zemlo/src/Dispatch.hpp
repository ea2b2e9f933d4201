#pragma once

// Finding and running methods and properties up a class chain.

#include "zemlo/fakehost/FakeHost.hpp"

#include <string>
#include <vector>

namespace zcos {
class COSMethodInfo;
class COSPropInfo;
} // namespace zcos

namespace zemlo::detail {

struct Resolved {
    zcos::COSMethodInfo* method = nullptr;
    // A copy: a body may redefine itself while it runs.
    fakehost::HostMethod body;
    explicit operator bool() const noexcept { return method != nullptr || body != nullptr; }
};

// Depth first up the chain: at each class a host body first, then a native method.
Resolved resolveMethod(std::string const& className, std::string const& name);
zcos::COSPropInfo* resolveProperty(std::string const& className, std::string const& name);

// Runs the method with the inputs as given; the outputs (at least nOut slots asked) become the
// caller's. Failures leave as HostCallError with nothing produced left behind.
std::vector<zxArray_tag*> run(Resolved const& resolved, std::string const& className, std::string const& name,
                              std::vector<zxArray_tag*> ins, int nOut);

} // namespace zemlo::detail
