#pragma once

#include "resource_core/BaseMsgID.hpp"

namespace component_Zemlo::catalog_class {

// The host object a method was called on is empty, foreign or no longer alive.
class key_InvalidHandle : public resource_core::BaseMsgID {
public:
    key_InvalidHandle() : BaseMsgID("Zemlo:class", "InvalidHandle", 0) {}
};

} // namespace component_Zemlo::catalog_class
