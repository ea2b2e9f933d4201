#pragma once

// A named set of property set usages of the property model, held by an instance model in its
// name-keyed `mapping`. The usages live in other models: the set keeps those not yet loaded as
// proxies until it resolves them. Nothing in the library reads a mapping; the host's analysis
// functions fill and use it.

#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/FeatureList.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/InheritedTerms.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <corvane/internal/NamedElement.hpp>
#include <corvane/internal/NamedElementConstrainables.hpp>
#include <corvane/property/PropertySetUsage.hpp>
#include <corvane/services/proxy/ProxyTarget.hpp>
#include <qm/zero/UnorderedElementSet.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace corvane::analysis {

class InstanceModel;

// Setting `instanceModel` moves the mapping into the model's `mapping`; a model that files another
// mapping under this one's name refuses it with "UniquenessConstraint".
#define CORVANE_PROPERTY_SET_MAPPING_FEATURES(F, X)                                                           \
    F(X, INSTANCE_MODEL, Container, instanceModel, InstanceModel, analysis::InstanceModel, QUERY, HAS,        \
      internal::placeOf(u"InstanceModel.mapping"), [](auto const* model) -> auto const& { return model->getMapping(); }) \
    F(X, USAGES, Set, usages, Usages, property::PropertySetUsage, QUERY, STD)

class PropertySetMapping : public internal::ElementHandle<PropertySetMapping, corvane::internal::NamedElement> {
public:
    CORVANE_HANDLE_OF(PropertySetMapping, CORVANE_PROPERTY_SET_MAPPING_FEATURES);
    class BuilderWrapper;
};

class PropertySetMapping::Impl
    : public internal::ElementBase<PropertySetMapping::Impl, corvane::internal::NamedElement::Impl> {
public:
    using Handle = PropertySetMapping;
    using UsageSet = qm::zero::UnorderedElementSet<property::PropertySetUsage>;

    CORVANE_ELEMENT_DECLARATIONS(corvane::internal::NamedElement::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_PROPERTY_SET_MAPPING_FEATURES, PropertySetMapping)

    // Re-keys the mapping in its model's `mapping`; a name another mapping holds there is refused
    // with "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;
};

CORVANE_STORAGE_CLASS(PropertySetMapping, corvane::internal::NamedElement::Impl::Storage,
                      CORVANE_PROPERTY_SET_MAPPING_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(PropertySetMapping, corvane::internal::NamedElement::Impl::BuilderImpl,
                            CORVANE_PROPERTY_SET_MAPPING_FEATURES);

// The feature table: one row per own stored feature, in feature order. The instance model is not
// complete here (its header includes this one), so its map is reached through a function.
struct PropertySetMapping::Impl::Features {
    CORVANE_FEATURE_ROWS(CORVANE_PROPERTY_SET_MAPPING_FEATURES, PropertySetMapping)
};

CORVANE_BUILDER_CLASS(PropertySetMapping);
CORVANE_BUILDER_WRAPPER_CLASS(PropertySetMapping);
CORVANE_CONSTRAINABLES_OF(PropertySetMapping, corvane::internal::NamedElement::Constrainables,
                          CORVANE_PROPERTY_SET_MAPPING_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::PropertySetMapping, corvane::internal::NamedElement);
