// One frame of the timer service with 1,000 live timers in steady play:
// game- and real-time intervals, and timeouts that fire and are re-added
// every few frames, so the pools and lists are exercised. The frame must
// allocate nothing; the 5-second save of the bookkeeping record is measured
// on its own.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "engine/time/WallClock.h"
#include "storage/StorageHelper.h"
#include "support_alloc.h"
#include "time/TimerExecuter.h"

namespace {

using namespace Nimbra;

constexpr float kDt = 1.0f / 60.0f;

struct TimerLoad {
    const std::int64_t now = LocalTicks(2026, 3, 10, 12, 0, 0);
    std::int64_t calls = 0;

    static TimerExecuter& Exec() { return TimerExecuter::Instance(); }

    // Re-arms itself when it fires; captures fit the function's inline buffer.
    void AddRepeatingTimeout(int i) {
        Exec().AddTimeout(
            [this, i] {
                ++calls;
                AddRepeatingTimeout(i);
            },
            0.1f + 0.01f * static_cast<float>(i % 200));
    }

    void Setup() {
        TimerExecuter::ResetInstanceForTests();
        StorageHelper::ResetForTests();
        UserManager::ClearUserIDForTests();  // the bookkeeping save stays in memory
        Engine::WallClock::SetSource(std::make_unique<Engine::ManualWallClock>(now));
        // Up to 400 timeouts may be re-armed in one frame before the old ones are purged.
        Exec().Reserve(800, 600);
        for (int i = 0; i < 400; ++i) {
            Exec().AddInterval([this] { ++calls; }, 0.05f + 0.005f * static_cast<float>(i));
        }
        for (int i = 0; i < 200; ++i) {
            Exec().AddInterval([this] { ++calls; }, 1.0f + static_cast<float>(i % 10),
                               TimerTickType::RealTime);
        }
        for (int i = 0; i < 400; ++i) AddRepeatingTimeout(i);
    }

    void Frame() {
        Engine::WallClock::Shift(kDt);
        Exec().Tick(kDt);
    }

    void Teardown() {
        Engine::WallClock::SetSource(nullptr);
        TimerExecuter::ResetInstanceForTests();
        StorageHelper::ResetForTests();
        UserManager::ResetForTests();
    }
};

void BM_TimerFrame1000Live(benchmark::State& state) {
    TimerLoad load;
    load.Setup();
    // Warm up until every list and pool has reached its steady size.
    for (int i = 0; i < 2000; ++i) {
        load.Frame();
        if (i % 200 == 0) TimerLoad::Exec().SaveOnExit();
    }
    TimerLoad::Exec().SaveOnExit();
    std::uint64_t frameAllocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        NimbraBench::AllocationScope allocs;
        load.Frame();
        frameAllocs += allocs.Count();
        // Keep the 5-second save out of the frames measured here.
        if (++frames % 200 == 0) {
            state.PauseTiming();
            TimerLoad::Exec().SaveOnExit();
            state.ResumeTiming();
        }
    }
    NimbraBench::ReportAllocations(state, frameAllocs);
    state.counters["live_timers"] = static_cast<double>(1000);
    state.counters["calls_per_frame"] =
        static_cast<double>(load.calls) / static_cast<double>(frames + 2000);
    load.Teardown();
}
BENCHMARK(BM_TimerFrame1000Live);

// The bookkeeping save that follows every 5 seconds of play, to the file.
void BM_TimerRecordSave(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "nimbra-bench-timer-save";
    std::filesystem::create_directories(dir);
    StorageManager::SetPersistentDataPath(dir);
    StorageHelper::ResetForTests();
    UserManager::ResetForTests();
    TimerExecuter::ResetInstanceForTests();
    for (auto _ : state) TimerExecuter::Instance().SaveData();
    TimerExecuter::ResetInstanceForTests();
    StorageHelper::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_TimerRecordSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
