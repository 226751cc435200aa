#pragma once
// Counts global allocations so a benchmark can show a loop allocates nothing.

#include <cstdint>

namespace NimbraBench {

// Allocations made by this thread since the program started.
std::uint64_t AllocationCount();

// Counts allocations between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

}  // namespace NimbraBench
