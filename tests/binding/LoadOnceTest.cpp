// The load hook outside the per-session mode: the package set-up runs once per process, and a
// set-up that fails leaves the hook to try again. The once flag cannot be reset, so this runs in
// its own executable, as one sequence.

#include "corvane/analysis/zi/Package.hpp"

#include <qm/zero/zi/EmptyParentPackage.hpp>
#include <zcos/COSPackage.hpp>
#include <zemlo/test/Host.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// The package of one of the preloaded classes; its first initialisation fails.
class FailingOncePackage : public qm::zero::zi::EmptyParentPackage {
public:
    FailingOncePackage() : EmptyParentPackage("corvane.architecture.model.design") {}
    void initializePackage(zcos::COSPackage&) override {
        if (!failed) {
            failed = true;
            throw std::runtime_error("the design package is not ready");
        }
    }
    static inline bool failed = false;
};

long analysisAttachments(zemlo::test::Host const& host) {
    return std::count(host.log().begin(), host.log().end(), "addSubPackage corvane.internal.analysis");
}

TEST(LoadOnce, SetsUpOncePerProcessAndAgainAfterAFailure) {
    zemlo::test::Host host;
    (new FailingOncePackage)->registerPackage();

    // The failure leaves the hook unchanged.
    EXPECT_THROW(ZLInitialize_corvane_analysis_model(), std::runtime_error);
    EXPECT_EQ(analysisAttachments(host), 0);
    EXPECT_EQ(zcos::COSPackage::getPackage(zcos::internal::makeInterned("corvane.internal.analysis")), nullptr);

    ZLInitialize_corvane_analysis_model();
    EXPECT_EQ(analysisAttachments(host), 1);

    ZLInitialize_corvane_analysis_model();
    ZLTerminate_corvane_analysis_model();
    ZLInitialize_corvane_analysis_model();
    EXPECT_EQ(analysisAttachments(host), 1);
    EXPECT_NE(zcos::COSPackage::getPackage(zcos::internal::makeInterned("corvane.internal.analysis")), nullptr);
}

} // namespace
