#pragma once

// Stand-in for the platform allocator's release function: frees memory obtained with calloc/malloc.
void utFree(void* memory) noexcept;
