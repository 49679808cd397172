#pragma once

#include <cstddef>

namespace TestSupport {

/// Counts the allocations made through the global `operator new` on the calling thread since the
/// counter was made, so a test can check that an operation allocates nothing. The test programs
/// replace the global allocation operators with counting ones (AllocationCounter.cpp).
class AllocationCounter {
public:
    AllocationCounter();
    std::size_t Count() const;

private:
    std::size_t _start;
};

} // namespace TestSupport
