#include "corvane/analysis/ModelValueSet.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;

CORVANE_HANDLE_DEFINITIONS(ModelValueSet, CORVANE_MODEL_VALUE_SET_FEATURES)
CORVANE_ELEMENT_CONSTRUCTORS(ModelValueSet)
CORVANE_FEATURE_DEFINITIONS(CORVANE_MODEL_VALUE_SET_FEATURES, ModelValueSet, qm::zero::ModelElement::Constrainables)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::ModelValueSet, qm::zero::ModelElement);
