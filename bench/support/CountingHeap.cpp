#include "CountingHeap.hpp"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
long long g_liveBytes = 0;
long long g_allocations = 0;
// Allocations left before the one that fails; negative: none fails.
long g_failIn = -1;

void failIfDue() {
    if (g_failIn >= 0 && g_failIn-- == 0) {
        throw std::bad_alloc();
    }
}
} // namespace

long long corvane::bench::liveHeapBytes() noexcept { return g_liveBytes; }
long long corvane::bench::allocationCount() noexcept { return g_allocations; }

void corvane::bench::failAllocationAfter(long count) noexcept { g_failIn = count; }

// Not inlined: the compiler would pair the malloc() and free() inside with new- and
// delete-expressions and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    failIfDue();
    void* const block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    g_liveBytes += static_cast<long long>(malloc_usable_size(block));
    ++g_allocations;
    return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    if (block != nullptr) {
        g_liveBytes -= static_cast<long long>(malloc_usable_size(block));
        std::free(block);
    }
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

// Over-aligned blocks (a table of cache-line groups) go through these; without them such blocks
// would escape the count.
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    failIfDue();
    std::size_t const align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t const rounded = (size == 0 ? align : (size + align - 1) / align * align);
    void* const block = std::aligned_alloc(align, rounded);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    g_liveBytes += static_cast<long long>(malloc_usable_size(block));
    ++g_allocations;
    return block;
}

[[gnu::noinline]] void operator delete(void* block, std::align_val_t) noexcept {
    if (block != nullptr) {
        g_liveBytes -= static_cast<long long>(malloc_usable_size(block));
        std::free(block);
    }
}

[[gnu::noinline]] void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
    operator delete(block, alignment);
}
