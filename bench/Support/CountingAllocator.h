#pragma once
// Counts the heap allocations a benchmark makes: replaces the global operator new of the one benchmark
// executable that includes it (include it in exactly one file of that executable).
#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline std::atomic<long long> allocations{0};
inline long long Allocations() { return allocations.load(std::memory_order_relaxed); }
} // namespace BenchSupport

// The replacement pair uses malloc and free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    BenchSupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
