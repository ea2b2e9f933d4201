#pragma once

// What the weave registers for each class of the package: its collection factory and its builder
// factory (none for the abstract Instance).

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"
#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"
#include "corvane/analysis/ValueSet.hpp"
#include "corvane/analysis/weave/Factories.hpp"

#include <cstddef>

namespace corvane::analysis::weave {

struct RegistrationRow {
    int place;
    qm::zero::meta::CollectionFactory collectionFactory;
    qm::zero::meta::BuilderFactory builderFactory;
};

// The native type name is "corvane::analysis::" and the host class name
// "corvane.internal.analysis." followed by the class's name; no class has a type-id name.
inline constexpr char const* NATIVE_TYPE_NAME_PREFIX = "corvane::analysis::";
inline constexpr char const* HOST_CLASS_NAME_PREFIX = "corvane.internal.analysis.";

template <class X>
constexpr RegistrationRow registered(qm::zero::meta::BuilderFactory builder = &MetaPackageCorvane_analysis_datamodel::createBuilder<X>) {
    return {X::PLACE, &MetaPackageCorvane_analysis_datamodel::createCollection<X>, builder};
}

// class place, collection factory, builder factory
inline constexpr RegistrationRow REGISTRATION_ROWS[] = {
    registered<AnalysisPropertyDefinition>(),
    registered<ArchitectureInstance>(),
    registered<ConnectorInstance>(),
    registered<Instance>(nullptr),
    registered<InstanceModel>(),
    registered<ModelValueSet>(),
    registered<NodeInstance>(),
    registered<PortInstance>(),
    registered<PropertySetMapping>(),
    registered<PropertySetValue>(),
    registered<PropertyValue>(),
    registered<ValueSet>(),
};

// The two other types of the package.
inline constexpr char const* LISTENER_NATIVE_TYPE_NAME = "std::shared_ptr<corvane::analysis::SpecificationListener>";
// The libstdc++ spelling of the listener pointer's run-time type name, written out: the value
// check compares this very text, whatever the compiler's own spelling.
inline constexpr char const* LISTENER_TYPE_ID_NAME = "St10shared_ptrIN7corvane8analysis21SpecificationListenerEE";
inline constexpr char const* SEMANTICS_NATIVE_TYPE_NAME = "corvane::analysis::ComputationSemantics";
inline constexpr char const* SEMANTICS_HOST_CLASS_NAME = "corvane.internal.analysis.ComputationSemantics";

} // namespace corvane::analysis::weave
