// A steady frame of a full yard: twelve cats of different kinds walking and
// producing (their fish units flying to the cattery, the icons to the bar),
// automatic merging on (no pair to merge), a coin rain in flight, and the
// lucky cat's cycle. Headless (the frame's logic) and drawn offscreen at
// 540 x 1170. Counters: allocations per frame over the measured frames.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/OffscreenDisplay.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/space/Screen.h"
#include "engine/ui/ExtComponents.h"
#include "field/CatController.h"
#include "field/FieldComponents.h"
#include "pool/ParticleVfxPool.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "support_alloc.h"
#include "tables/TableManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/effects/BezierRainUI.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/framework/UIManager.h"

namespace {

using namespace Nimbra;

constexpr double kDt = 1.0 / 60;
// Twelve kinds, none twice: automatic merging runs but finds no pair.
constexpr int kKinds[] = {2, 3, 5, 7, 9, 12, 15, 20, 25, 101, 102, 201};

std::filesystem::path DataDir() {
    auto dir = std::filesystem::temp_directory_path() / "nimbra-yard-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The yard with its twelve cats, warmed up: pools, textures and texts exist.
void BuildYard(Engine::Runtime& rt) {
    Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
    Engine::RegisterEngineExtComponents();
    RegisterParticleVfxComponents();
    RegisterUIComponentTypes();
    RegisterFieldComponents();
    // Google Benchmark may run a case more than once: every run starts afresh.
    UIManager::ResetForTests();
    CatManager::ResetInstanceForTests();
    FishManager::ResetInstanceForTests();
    TimerManager::ResetForTests();
    TimerExecuter::ResetInstanceForTests();
    StorageHelper::ResetForTests();
    StorageManager::SetPersistentDataPath(DataDir());
    TableManager::LoadAllTablesSync();
    TimerManager::Init();
    Engine::Random::Seed(7);
    CatManager& cats = CatManager::Instance();
    cats.LoadData();
    FishManager::Instance().LoadData();
    cats.RemoveCat(1);
    for (int id : kKinds) cats.AddNewCat(id);
    Engine::SceneManager::LoadScene("game");
    cats.StartAutoMerge();
    UIManager::OpenUI(UINameCode::BezierRainUI);
    for (int i = 0; i < 600; ++i) rt.Step(kDt);
}

// A rain of ten coins from the middle of the yard, started between measured frames.
void StartRain() {
    if (std::getenv("YARD_BENCH_NO_RAIN")) return;
    BezierRainUI::Play(BezierRainUI::CoinType::fish, 10, Engine::Vector3{0, -1, 0},
                       Engine::Vector2{-300, 900}, nullptr);
}

template <class StepFn>
void RunFrames(benchmark::State& state, Engine::Runtime& rt, StepFn step) {
    StartRain();
    for (int i = 0; i < 120; ++i) step();  // one rain's pools warm
    std::uint64_t allocs = 0;
    int frame = 0;
    for (auto _ : state) {
        // A new rain each second keeps coins in flight; its start is not the frame's cost.
        if (++frame % 60 == 0) {
            state.PauseTiming();
            StartRain();
            state.ResumeTiming();
        }
        NimbraBench::AllocationScope scope;
        step();
        allocs += scope.Count();
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["cats"] = static_cast<double>(
        CatController::Instance() ? CatController::Instance()->catDict().size() : 0);
    (void)rt;
}

void BM_YardFrameHeadless(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Engine::Runtime rt;
    BuildYard(rt);
    RunFrames(state, rt, [&] { rt.Step(kDt); });
}
BENCHMARK(BM_YardFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_YardFrameDrawn(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    std::string error;
    auto display = Engine::OffscreenDisplay::Create(
        {.kind = Engine::DisplayKind::Offscreen, .width = 540, .height = 1170}, error);
    if (!display) return state.SkipWithError(error.c_str());
    Engine::Runtime rt;
    BuildYard(rt);
    RunFrames(state, rt, [&] {
        rt.Step(kDt);
        display->DrawFrame();
    });
    Engine::Screen::SetSize(1080, 2340);
}
BENCHMARK(BM_YardFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
