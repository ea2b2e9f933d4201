#pragma once

// The weave of the package "analysis", from the tables: per class in place order its owning
// package, superclass, properties (owner, type, opposite, key) and operations (owner, argument and
// result types with their bounds); then the listener type's package and the enumeration's package,
// underlying type and literals. Last the type weave: what names the element classes and the
// listener class (factories, invokers, type names, serializers) is woven by the layer above the
// model and tracking, which installs it before any code of the process runs.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis::metamodel {

using TypeWeave = void (*)(MetaPackageCorvane_analysis_datamodel& package, qm::zero::meta::MetaRegistry* registry,
                           qm::zero::meta::PropertySerializerRegistry* serializers);
void installTypeWeave(TypeWeave weave) noexcept;

void weaveAnalysis(MetaPackageCorvane_analysis_datamodel& package, qm::zero::meta::MetaRegistry* registry,
                   qm::zero::meta::PropertySerializerRegistry* serializers);

} // namespace corvane::analysis::metamodel
