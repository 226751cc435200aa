#pragma once
// Counts global allocations (malloc and its kin, which operator new goes
// through, so SDL's and the C library's count too) so a benchmark can show a
// loop allocates nothing.

#include <cstdint>

#include <benchmark/benchmark.h>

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

// Reports `allocations` over the run as the counter "allocs_per_iter".
inline void ReportAllocations(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace NimbraBench
