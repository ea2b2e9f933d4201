#include "ut/utFree.hpp"

#include <cstdlib>

void utFree(void* memory) noexcept { std::free(memory); }
