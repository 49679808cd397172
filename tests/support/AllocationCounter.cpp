/*
 * Replaces the global allocation operators with versions on malloc and free that count per thread,
 * and lets a counter report the allocations since it was made. Freeing does not lower the count,
 * so memory released again still shows.
 */
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so allocations of other threads do not disturb a measurement and no locking is
// needed.
thread_local std::size_t t_allocations = 0;

void* Allocate(std::size_t size) {
    ++t_allocations;
    // malloc(0) may return null, which would look like a failure here; one byte is asked for
    // instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
    ++t_allocations;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

// Every plain form is replaced together, so new and delete always pair on malloc and free (also
// under AddressSanitizer); the aligned forms stay the library's.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace TestSupport {

// Keeps just the starting value, so counters can nest or overlap without affecting one another.
AllocationCounter::AllocationCounter()
    : _start(t_allocations) {}

std::size_t AllocationCounter::Count() const {
    return t_allocations - _start;
}

} // namespace TestSupport
