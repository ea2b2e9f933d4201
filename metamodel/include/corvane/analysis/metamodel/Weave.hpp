#pragma once

// The structural share of the weave: owning package and superclass of every class, owning class,
// type, opposite and key of every property, all taken from the tables. Invokers, serializers and
// the type registrations are not part of it.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis::metamodel {

void weaveStructure(MetaPackageCorvane_analysis_datamodel const& package, qm::zero::meta::MetaRegistry* registry);

} // namespace corvane::analysis::metamodel
