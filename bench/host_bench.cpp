// The host bridge's per-frame cost: draining an empty reply queue (every
// frame of play) and handing over a few short messages through the queue.
// allocs_per_iter shows that the queue reuses its buffers: a steady frame
// allocates nothing.

#include <benchmark/benchmark.h>

#include <vector>

#include "host/HostMessageQueue.h"
#include "host/KivSdkMgr.h"
#include "support_alloc.h"

namespace {

void BM_DrainEmptyQueue(benchmark::State& state) {
    Nimbra::KivSdkMgr::ResetForTests();
    Nimbra::KivSdkMgr::DrainReplies();
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) Nimbra::KivSdkMgr::DrainReplies();
    NimbraBench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_DrainEmptyQueue);

void BM_TakeAllSteady(benchmark::State& state) {
    Nimbra::HostMessageQueue queue;
    std::vector<Nimbra::HostMessage> taken;
    const auto batch = static_cast<int>(state.range(0));
    // Short texts stay inside the strings: what is measured is the queue.
    auto fill = [&] {
        for (int i = 0; i < batch; ++i) queue.Post({"KivSdkMgr", "OnOpenRank", "{}"});
    };
    for (int warm = 0; warm < 2; ++warm) {
        fill();
        queue.TakeAll(taken);
    }
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) {
        fill();
        queue.TakeAll(taken);
        benchmark::DoNotOptimize(taken.data());
    }
    NimbraBench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_TakeAllSteady)->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
