// A counting allocator for the benchmarks: the program's global operator new counts every
// allocation, so that a benchmark can tell whether a warm recognizer touches the heap.
//
// Replacement allocation functions may not be inline, so this header defines them outright:
// include it in one source of a program only (each bench/*.cpp is a program of its own).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_counter {

// Allocations made by the program so far.
inline std::atomic<long> gAllocations{0};

// The allocations so far, for differences around the code measured.
inline long count() { return gAllocations.load(std::memory_order_relaxed); }

} // namespace allocation_counter

// GCC pairs the free() of an inlined operator delete with the operator new that the pointer
// came from and calls them mismatched; this operator new is malloc, so the pair is right.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    allocation_counter::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#pragma GCC diagnostic pop
