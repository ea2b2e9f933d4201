#pragma once

// The meta objects the element classes read, by their place in the metapackages. Every class
// reaches its metaclass and features only through these functions, so a change of how the
// metapackages hand out their places is one edit here.

#include "corvane/analysis/metamodel/PlaceOf.hpp"

#include <qm/zero/meta/Meta.hpp>

namespace corvane::analysis::internal {

// Rows and classes name their places as the metamodel tables do ("NodeInstance.parent").
using metamodel::placeOf;

// The analysis metapackage (places 0 to 237).
qm::zero::meta::Class const& analysisClass(int place);
qm::zero::meta::Property const& analysisProperty(int place);

// The sibling metapackages that define the named-element layer and the proxy services.
qm::zero::meta::Property const& propertyModelProperty(int place);
qm::zero::meta::Property const& proxyServicesProperty(int place);

// Where a feature is defined: the analysis metapackage unless said otherwise.
enum class Package { ANALYSIS, PROPERTY_MODEL, PROXY_SERVICES };

template <Package P = Package::ANALYSIS>
qm::zero::meta::Property const& propertyAt(int place) {
    if constexpr (P == Package::PROPERTY_MODEL) {
        return propertyModelProperty(place);
    } else if constexpr (P == Package::PROXY_SERVICES) {
        return proxyServicesProperty(place);
    } else {
        return analysisProperty(place);
    }
}

} // namespace corvane::analysis::internal
