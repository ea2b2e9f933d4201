#pragma once
#include <cstdint>

namespace qmtest {

// Enumeration "qmtest.Colour"; GREEN has the public identifier "g".
enum class Colour : int32_t { RED = 0, GREEN = 1, BLUE = 2 };

} // namespace qmtest
