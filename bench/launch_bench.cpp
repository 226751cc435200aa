// Launch to the first frame of the home screen, in process and on a fresh
// data folder each time: the backends, the boot scene, the login's start-up
// (settings, timers, the twelve tables, music, cats, fish), the yard scene
// and the home screen, then one frame of it; headless, and drawn offscreen
// at 540 x 1170. Counters split the wall time at the milestones (ms from the
// start): tables loaded, yard loaded, home screen open; and the frames the
// start-up took at 60 frames a second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/GameStartup.h"
#include "audio/AudioManager.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TimeScale.h"
#include "engine/ui/ExtComponents.h"
#include "engine/window/Backends.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "settings/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "support_game.h"
#include "tables/GlobalParamManager.h"
#include "tables/GuideTableDataItem.h"
#include "tables/TableManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/boot/LoginUI.h"
#include "ui/boot/Main.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"

namespace {

using namespace Nimbra;
using Clock = std::chrono::steady_clock;

using NimbraBench::ForgetProcess;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void Launch(benchmark::State& state, bool offscreen) {
    Engine::Log::SetStderrEnabled(false);
    Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
    const auto data = std::filesystem::temp_directory_path() / "nimbra_launch_bench";
    double tables = 0, yard = 0, home = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        Engine::Application::SetPersistentDataPath(data);
        ForgetProcess();
        state.ResumeTiming();

        const auto start = Clock::now();
        std::string error;
        auto backends = Engine::Backends::Start(
            {.headless = !offscreen,
             .offscreenWidth = offscreen ? std::optional<int>(540) : std::nullopt,
             .offscreenHeight = offscreen ? std::optional<int>(1170) : std::nullopt,
             .window = {}},
            error);
        if (!backends) return state.SkipWithError(error.c_str());
        {
            Engine::Runtime runtime;
            backends->Attach(runtime);
            Engine::RegisterEngineExtComponents();
            App::StartGame();
            App::GameSession session;
            session.Start();
            Engine::SceneManager::LoadScene(App::kBootScene);
            bool tablesSeen = false, yardSeen = false;
            int n = 0;
            for (; n < 600 && !UIManager::IsUIOpen(UINameCode::HomeUI); ++n) {
                runtime.Step(1.0 / 60);
                if (!tablesSeen && TableManager::IsTableLoaded<GuideTableDataItem>()) {
                    tablesSeen = true;
                    tables += Ms(start, Clock::now());
                }
                if (!yardSeen && Engine::GameObject::Find("Yard")) {
                    yardSeen = true;
                    yard += Ms(start, Clock::now());
                }
            }
            home += Ms(start, Clock::now());
            runtime.Step(1.0 / 60);  // the home screen's first frame
            frames += n + 1;
            if (!UIManager::IsUIOpen(UINameCode::HomeUI))
                return state.SkipWithError("the home screen did not open");
            state.PauseTiming();
            Engine::Application::RaiseQuitting();
        }
        backends.reset();
        ForgetProcess();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tables_ms"] = tables / n;
    state.counters["yard_ms"] = yard / n;
    state.counters["home_ms"] = home / n;
    state.counters["frames"] = frames / n;
    std::filesystem::remove_all(data);
}

void BM_LaunchHeadless(benchmark::State& state) {
    Launch(state, false);
}
void BM_LaunchOffscreen(benchmark::State& state) {
    Launch(state, true);
}

}  // namespace

BENCHMARK(BM_LaunchHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
