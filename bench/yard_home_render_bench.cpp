// Steady frames of the game as the binary runs it, drawn offscreen at
// 540 x 1170: the boot flow (login panel, tables, the yard scene, the home
// screen) on a save with a full yard of twelve cats of different kinds, run
// in process until the start-up is over, then frames timed with their update
// and their drawing. Counters: draw calls and allocations (malloc and new)
// per frame. Set YARD_HOME_SHOT=file.png to save the first measured frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/GameStartup.h"
#include "audio/AudioManager.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/space/Screen.h"
#include "engine/time/TimeScale.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ExtComponents.h"
#include "engine/window/Backends.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "settings/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "support_alloc.h"
#include "support_game.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/boot/LoginUI.h"
#include "ui/boot/Main.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"

namespace {

using namespace Nimbra;
namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60;

using NimbraBench::ForgetProcess;

// Twelve cats of kinds 3..14 in slots 3..14 (cats in slots 1 and 2 would open the guide).
void WriteFullYard(const fs::path& data) {
    fs::remove_all(data);
    fs::create_directories(data / "Save" / "user1");
    std::ofstream(data / "Save" / "user1" / "Cat")
        << R"({"CatPool":{"3":3,"4":4,"5":5,"6":6,"7":7,"8":8,"9":9,"10":10,"11":11,"12":12,)"
           R"("13":13,"14":14},"CatLevel":14,"TopIndex":14})";
    std::ofstream(data / "Save" / "user1" / "Gold") << R"({"Num":1000.0,"Acc":1000.0})";
}

void BM_YardHomeFrameDrawn(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
    const fs::path data = fs::temp_directory_path() / "nimbra-yard-home-bench";
    WriteFullYard(data);
    Engine::Application::SetPersistentDataPath(data);
    ForgetProcess();
    StorageManager::SetPersistentDataPath(data);
    Engine::Random::Seed(1);
    auto ticks = Engine::WallClock::ParseIso8601("2026-06-01T12:00:00");
    Engine::ScopedWallClock clock(
        std::make_unique<Engine::ManualWallClock>(ticks.value_or(0), /*followFrames=*/true));
    std::string error;
    auto backends = Engine::Backends::Start(
        {.headless = false, .offscreenWidth = 540, .offscreenHeight = 1170, .window = {}}, error);
    if (!backends) return state.SkipWithError(error.c_str());
    {
        Engine::Runtime runtime;
        backends->Attach(runtime);
        Engine::RegisterEngineExtComponents();
        App::StartGame();
        App::GameSession session;
        session.Start();
        Engine::SceneManager::LoadScene(App::kBootScene);
        // Start-up: the login panel goes, the home screen comes; then its
        // opening moves settle and the pools and caches warm.
        int n = 0;
        for (; n < 1200 && (!UIManager::IsUIOpen(UINameCode::HomeUI) ||
                            UIManager::IsUIOpen(UINameCode::LoginUI));
             ++n)
            runtime.Step(kDt);
        for (int i = 0; i < 300; ++i) runtime.Step(kDt);
        if (!UIManager::IsUIOpen(UINameCode::HomeUI) || UIManager::IsUIOpen(UINameCode::LoginUI))
            return state.SkipWithError("the home screen did not come up");
        if (UIManager::IsUIOpen(UINameCode::GuideUI))
            return state.SkipWithError("the guide is open");
        Engine::Display* display = backends->display();
        if (const char* shot = std::getenv("YARD_HOME_SHOT"); shot && display)
            display->SaveScreenshot(shot, error);
        std::uint64_t allocs = 0;
        long long calls = 0;
        for (auto _ : state) {
            NimbraBench::AllocationScope scope;
            runtime.Step(kDt);
            allocs += scope.Count();
            calls += display->drawer().lastFrame().drawCalls;
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["drawCallsPerFrame"] = static_cast<double>(calls) / frames;
        state.counters["allocsPerFrame"] = static_cast<double>(allocs) / frames;
        state.counters["cats"] = static_cast<double>(CatManager::Instance().CurrentCatInSlot());
        Engine::Application::RaiseQuitting();
    }
    StorageHelper::FlushWrites();
    backends.reset();
    ForgetProcess();
    Engine::Screen::SetSize(1080, 2340);
    fs::remove_all(data);
}
BENCHMARK(BM_YardHomeFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
