#pragma once

// The weave of the package "analysis", from the tables: per class in place order its owning
// package, superclass, properties (owner, type, opposite, key), operations (owner, argument and
// result types with their bounds, the invokers of the native ones) and its registration; then the
// listener type and the enumeration with their registrations and serializers.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis::metamodel {

void weaveAnalysis(MetaPackageCorvane_analysis_datamodel& package, qm::zero::meta::MetaRegistry* registry,
                   qm::zero::meta::PropertySerializerRegistry* serializers);

} // namespace corvane::analysis::metamodel
