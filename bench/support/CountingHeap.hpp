#pragma once

// Live heap of a benchmark program: linking corvane_bench_heap replaces the global operator new
// and delete with ones that add and take the allocator's block size (malloc_usable_size) of each
// block, so allocator headers and free lists stay out of the figures.

#include <new>

namespace corvane::bench {

// Bytes in blocks handed out and not yet freed. One thread allocates in these programs, so the
// count is a plain integer and costs the timings nothing.
long long liveHeapBytes() noexcept;

// Blocks handed out since the program started (frees not taken off): the allocations a stretch
// of code makes are the difference of two readings.
long long allocationCount() noexcept;

// For tests of what a failed allocation leaves: the allocation after `count` more raises
// std::bad_alloc; a negative count (the start) fails none.
void failAllocationAfter(long count) noexcept;

// Runs `use` with the allocation after `count` more failing: true when it completed, false when it
// raised std::bad_alloc. No allocation fails afterwards, whatever `use` raised.
template <class Use>
bool completesWhenAllocationFails(long count, Use&& use) {
    struct Disarm {
        ~Disarm() { failAllocationAfter(-1); }
    } const disarm;
    failAllocationAfter(count);
    try {
        use();
    } catch (std::bad_alloc const&) {
        return false;
    }
    return true;
}

} // namespace corvane::bench
