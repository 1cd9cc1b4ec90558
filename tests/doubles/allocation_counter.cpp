/*
 * Replaces the global operator new and delete with malloc and free, and counts each allocation in
 * one atomic that HeapAllocations reads, so the allocations of a stretch of code are the
 * difference between two readings.
 */
#include "tests/doubles/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> s_allocations{0};

void* Allocate(size_t size) {
    ++s_allocations;
    // malloc(0) may return null, which would pass for exhaustion here, so a request for 0 bytes
    // asks for 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();  // the program is built without exceptions in mind; running out is fatal
}
}  // namespace

size_t HeapAllocations() { return s_allocations.load(); }

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
