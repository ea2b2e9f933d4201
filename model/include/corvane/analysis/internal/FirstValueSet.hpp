#pragma once

// An instance's values are looked up, and marked stale by change tracking, in its first value set
// only (the lowest parent-set key). That choice lives here alone, so the cached-value lookup and
// the change report cannot drift apart.

#include "corvane/analysis/Instance.hpp"

#include <string>

namespace corvane::analysis::internal {

// The property value `property` of the property set value `set` in the instance's first value
// set; an empty handle when the instance has no value set or either name is not filed there.
PropertyValue firstSetValue(Instance::Impl const& instance, std::u16string const& set, std::u16string const& property);

// The same for a value key "set.property", split at its last full stop; an empty handle for an
// empty key or one without a full stop.
PropertyValue firstSetValue(Instance::Impl const& instance, std::u16string const& key);

} // namespace corvane::analysis::internal
