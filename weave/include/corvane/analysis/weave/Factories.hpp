#pragma once

// The bodies of the metapackage's per-type factories: an element class's collections come from
// the element collection factory, the enumeration's from the plain-value one; a builder is the
// class's own, made for the model.

#include "corvane/analysis/CollectionFactory.hpp"
#include "corvane/analysis/ComputationSemantics.hpp"
#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include <qm/zero/PrimitiveCollectionFactory.hpp>

#include <memory>
#include <type_traits>

template <class T>
qm::zero::AbstractOwnedCollection*
MetaPackageCorvane_analysis_datamodel::createCollection(qm::zero::ModelElement const& owner,
                                                        qm::zero::meta::Property const& property) {
    if constexpr (std::is_enum_v<T>) {
        return qm::zero::internal::createPrimitiveCollection<T>(owner, property);
    } else {
        return corvane::analysis::CollectionFactories::createCollection<T>(owner, property);
    }
}

template <class X>
std::unique_ptr<qm::zero::ModelElement::Builder>
MetaPackageCorvane_analysis_datamodel::createBuilder(qm::zero::Model const& model) {
    // A constructor that throws frees the memory before the exception passes on.
    return std::make_unique<typename X::Builder>(model);
}
