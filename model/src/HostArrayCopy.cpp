#include "corvane/analysis/internal/HostArrayCopy.hpp"

#include <om/om.hpp>

namespace corvane::analysis::internal {

HostArrayCopy::HostArrayCopy(zxArray_tag const* array) : m_array(omCopyArrayForPropertyContainment(array)) {}

HostArrayCopy::~HostArrayCopy() { zcos::property_array_deleter(m_array); }

} // namespace corvane::analysis::internal
