// Cost of a pool round trip (Get then Release) for the plain pools.
// allocs_per_iter shows that a round trip allocates nothing once the pool
// holds an object.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "pool/CollectionPool.h"
#include "pool/GenericPool.h"
#include "pool/LinkedPool.h"
#include "pool/ObjectPool.h"
#include "support_alloc.h"

namespace {

struct Record {
    long payload[4] = {};
};

template <class Pool>
void RoundTrips(benchmark::State& state, Pool& pool) {
    pool.Release(pool.Get());
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) {
        auto element = pool.Get();
        benchmark::DoNotOptimize(element);
        pool.Release(std::move(element));
    }
    NimbraBench::ReportAllocations(state, allocations.Count());
}

void BM_ObjectPoolRoundTrip(benchmark::State& state) {
    Nimbra::ObjectPool<std::unique_ptr<Record>> pool([] { return std::make_unique<Record>(); });
    RoundTrips(state, pool);
}
BENCHMARK(BM_ObjectPoolRoundTrip);

// Raw pointers with all four callbacks, the shape scene-object pools use.
void BM_ObjectPoolRoundTripWithCallbacks(benchmark::State& state) {
    std::vector<std::unique_ptr<Record>> storage;
    int active = 0;
    Nimbra::ObjectPool<Record*> pool(
        [&] { return storage.emplace_back(std::make_unique<Record>()).get(); },
        [&](Record* const&) { ++active; }, [&](Record* const&) { --active; },
        [](Record* const&) {});
    RoundTrips(state, pool);
    benchmark::DoNotOptimize(active);
}
BENCHMARK(BM_ObjectPoolRoundTripWithCallbacks);

void BM_LinkedPoolRoundTrip(benchmark::State& state) {
    Nimbra::LinkedPool<std::unique_ptr<Record>> pool([] { return std::make_unique<Record>(); });
    RoundTrips(state, pool);
}
BENCHMARK(BM_LinkedPoolRoundTrip);

void BM_GenericPoolRoundTrip(benchmark::State& state) {
    RoundTrips(state, Nimbra::GenericPool<Record>::Pool());
}
BENCHMARK(BM_GenericPoolRoundTrip);

// A list filled with eight items each time: its storage is kept across trips.
void BM_ListPoolRoundTrip(benchmark::State& state) {
    auto warm = Nimbra::ListPool<int>::Get();
    warm->resize(8);
    Nimbra::ListPool<int>::Release(std::move(warm));
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) {
        auto list = Nimbra::ListPool<int>::Get();
        for (int i = 0; i < 8; ++i) list->push_back(i);
        benchmark::DoNotOptimize(list->data());
        Nimbra::ListPool<int>::Release(std::move(list));
    }
    NimbraBench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_ListPoolRoundTrip);

}  // namespace

BENCHMARK_MAIN();
