#pragma once

// The part of the analysis package's weave that names the element classes and the listener
// class: per class its native operations' invokers, its collection and builder factories and its
// type names; then the listener type's and the enumeration's registrations and serializers. The
// metapackage runs it last in its definition (metamodel/Weave.hpp); this layer installs it.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

namespace corvane::analysis::weave {

void weaveTypes(MetaPackageCorvane_analysis_datamodel& package, qm::zero::meta::MetaRegistry* registry,
                qm::zero::meta::PropertySerializerRegistry* serializers);

} // namespace corvane::analysis::weave
