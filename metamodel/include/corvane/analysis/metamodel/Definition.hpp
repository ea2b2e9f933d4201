#pragma once

// The one loop that creates the metamodel's meta objects from the tables, apart from the tables
// and from the metapackage object that keeps the handles.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/metamodel/PlaceDirectory.hpp"

#include <cstddef>

namespace corvane::analysis::metamodel {

using Places = MetaPackageCorvane_analysis_datamodel::Places;

// Every place holding the empty handle of its kind.
Places emptyPlaces();

// Creates the meta objects of the places first to last (at least 1: the root package is the
// metapackage's own step) in place order, each stored at its place as soon as it exists. Runs
// under the registry's lock, with a counted reference to its model and the model thawed, all three
// given back in reverse order on every way out. A failure (a framework primitive type missing:
// "NoSuchType" with its name) leaves the places filled before it as they are and creates nothing
// after it.
void createPlaces(qm::zero::meta::AbstractMetaPackage& creator, Places& places, qm::zero::meta::MetaRegistry* registry,
                  std::size_t first, std::size_t last);

// Empties every place, from the last down to the first.
void releasePlaces(Places& places) noexcept;

} // namespace corvane::analysis::metamodel
