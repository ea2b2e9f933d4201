#pragma once

// A fresh host with the framework's host classes and the analysis package attached, as after
// loading the library.

#include "corvane/analysis/zi/Package.hpp"

#include <qm/zero/zi/FrameworkClasses.hpp>
#include <zemlo/test/Host.hpp>

#include <gtest/gtest.h>

#include <string>

namespace bindingtest {

inline constexpr char const* ANALYSIS = "corvane.internal.analysis.";

inline std::string analysisClass(char const* name) { return std::string(ANALYSIS) + name; }

class BindingHost : public ::testing::Test {
protected:
    BindingHost() {
        qm::zero::zi::registerFrameworkPackage();
        corvane::analysis::zi::detail::setUpPackage();
    }

    zemlo::test::Host host;
};

} // namespace bindingtest
