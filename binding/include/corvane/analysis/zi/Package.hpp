#pragma once

// The host package "corvane.internal.analysis" and the library's load hooks.

#include <qm/zero/zi/EmptyParentPackage.hpp>

namespace corvane::analysis::zi {

class corvane_analysisPackage : public qm::zero::zi::EmptyParentPackage {
public:
    corvane_analysisPackage() : EmptyParentPackage("corvane.internal.analysis") {}

    // Registers the host classes, alphabetically by class name, the enumeration last.
    void initializePackage(zcos::COSPackage& package) override;
};

namespace detail {

// Preloads the foreign host classes the library's classes refer to and attaches a new package
// description below its parents, creating those the host lacks.
void setUpPackage();

} // namespace detail

} // namespace corvane::analysis::zi

#define CORVANE_ANALYSIS_EXPORT __attribute__((visibility("default")))

extern "C" {
// Called by the host after loading: the package set-up, once per process, or on every call when
// the host sets packages up per session.
CORVANE_ANALYSIS_EXPORT void ZLInitialize_corvane_analysis_model();
// Called by the host before unloading; nothing to do.
CORVANE_ANALYSIS_EXPORT void ZLTerminate_corvane_analysis_model();
}
