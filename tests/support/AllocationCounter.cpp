/*
 * Replaces the global operator new and delete with versions built on malloc and free, and counts
 * the calls to new while a switch is on. Creating a counter clears the shared total and turns the
 * switch on; destroying it turns the switch off. The total and the switch are common to all
 * counters, so only one should be alive at a time.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The sanitizers own operator new and free themselves; replacing the operators there mixes
// their allocations with ours, so counting is simply off in those builds.
#if defined(__SANITIZE_ADDRESS__)
#define SLIPSTREAM_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLIPSTREAM_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef SLIPSTREAM_COUNT_ALLOCATIONS
#define SLIPSTREAM_COUNT_ALLOCATIONS 1
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};

#if SLIPSTREAM_COUNT_ALLOCATIONS
void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would be taken for a lack of memory, so one
    // byte is asked for instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
#endif

}  // namespace

#if SLIPSTREAM_COUNT_ALLOCATIONS
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace ss::test {

AllocationCounter::AllocationCounter() {
    // Cleared before the switch goes on, so no counted allocation is wiped.
    allocations = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

std::size_t AllocationCounter::count() const { return allocations.load(); }

bool AllocationCounter::available() { return SLIPSTREAM_COUNT_ALLOCATIONS != 0; }

}  // namespace ss::test
