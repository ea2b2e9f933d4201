#pragma once
#include <cstdint>

namespace corvane::architecture::model::core {

// What a port does; registered as "corvane.architecture.model.core.PortAction".
enum class PortAction : std::int32_t {
    REQUEST = 0,
    PROVIDE = 1,
    PROVIDE_REQUEST = 2,
};

} // namespace corvane::architecture::model::core
