// The balance simulator's cost: one 3-hour eager player on the shipped
// tables played in process, and 100 seeds of it over worker processes (as
// many at a time as NIMBRA_JOBS, else the cores). Counters: game hours
// played per wall second, and the wall seconds of the whole batch.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

#include "Player.h"
#include "Workers.h"
#include "engine/platform/Log.h"

namespace {

using namespace Nimbra::Sim;

constexpr double kHours = 3;

PlayerPolicy EagerPlayer() {
    PlayerPolicy p;
    p.hours = kHours;
    return p;
}

int Jobs() {
    if (const char* env = std::getenv("NIMBRA_JOBS"); env && std::atoi(env) > 0)
        return std::atoi(env);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void BM_EagerThreeHoursInProcess(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        RunRecord r = PlaySeed(EagerPlayer(), NIMBRA_ASSETS_DIR, 1);
        if (!r.error.empty()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.levelAt.size());
    }
    state.counters["game_h_per_wall_s"] = benchmark::Counter(
        kHours * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EagerThreeHoursInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HundredSeedsThreeHours(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    std::vector<std::uint32_t> seeds(100);
    std::iota(seeds.begin(), seeds.end(), 1u);
    const int jobs = Jobs();
    for (auto _ : state) {
        auto runs = RunSeeds(EagerPlayer(), NIMBRA_ASSETS_DIR, seeds, jobs);
        for (const RunRecord& r : runs)
            if (!r.error.empty()) state.SkipWithError(r.error.c_str());
    }
    state.counters["jobs"] = jobs;
}
BENCHMARK(BM_HundredSeedsThreeHours)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
