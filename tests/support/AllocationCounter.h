#pragma once

#include <cstddef>

namespace ss::test {

// Counts C++ heap allocations made on any thread while a counter is alive (linking the counter
// replaces the global operator new in the test binary to feed it).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const;
    // False in sanitizer builds, where the operators cannot be replaced.
    static bool available();
};

}  // namespace ss::test
