#pragma once

// The enumeration ComputationSemantics in the host: its metamodel type and literals, and the host
// value class "corvane.internal.analysis.ComputationSemantics" over int32.

#include <corvane/analysis/ComputationSemantics.hpp>
#include <qm/zero/QM0.hpp>

#include <cstdint>
#include <string>

struct zxArray_tag;

namespace corvane::analysis::zi {

inline constexpr char const* COMPUTATION_SEMANTICS_CLASS = "corvane.internal.analysis.ComputationSemantics";

// The metapackage's enumeration (the metamodel is defined on first use).
qm::zero::meta::Enum const& computationSemanticsEnum();

// Character arrays, "string" objects and cells: the inputs the "any" conversions read as literal
// names.
bool isTextLike(zxArray_tag const* array);

// The input converted by the host's conversion from "any" to the class (the caller's array); null
// when the host holds no such conversion.
zxArray_tag* convertToSemantics(zxArray_tag const* input);

} // namespace corvane::analysis::zi
