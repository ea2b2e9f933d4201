#include "corvane/analysis/ModelListener.hpp"

namespace corvane::analysis {

// The reaction to a change set of a watched model lives here; until it is written a report
// changes nothing.
void ModelListener::onReport(std::shared_ptr<qm::zero::ReportData> const&) {}

} // namespace corvane::analysis
