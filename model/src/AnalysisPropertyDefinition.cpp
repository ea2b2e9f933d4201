#include "corvane/analysis/AnalysisPropertyDefinition.hpp"

#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;

AnalysisPropertyDefinition AnalysisPropertyDefinition::create(qm::zero::Model const& model,
                                                              boost::uuids::uuid const& uuid) {
    return createElement<AnalysisPropertyDefinition>(model, uuid);
}

AnalysisPropertyDefinition::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : ElementBase(model, uuid) {
    constructFields();
}

AnalysisPropertyDefinition::Impl::~Impl() { markDeleting(); }

} // namespace corvane::analysis

template class corvane::analysis::internal::ElementBase<corvane::analysis::AnalysisPropertyDefinition::Impl,
                                                         corvane::property::PropertyUsage::Impl>;
template class corvane::analysis::internal::StorageBase<corvane::analysis::AnalysisPropertyDefinition::Impl,
                                                         corvane::property::PropertyUsage::Impl::Storage>;
