// The game binary: plays in a window, or runs headless as the test driver.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/DataFolderLock.h"
#include "app/Driver.h"
#include "app/DumpSections.h"
#include "app/GameSession.h"
#include "app/GameStartup.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "app/Script.h"
#include "core/KLog.h"
#include "engine/backend/Backends.h"
#include "engine/debug/StateDump.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/space/Screen.h"
#include "engine/ui/ExtComponents.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "ui/effects/SimpleTipsUI.h"

namespace {

int Usage(const std::string& message) {
    std::fprintf(stderr, "nimbra: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Nimbra;
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    if (!parsed.ok()) return Usage(parsed.error);
    const App::Options& opt = parsed.options;
    if (opt.help) {
        std::fputs(App::HelpText().c_str(), stdout);
        return 0;
    }
    std::shared_ptr<Engine::FileLogSink> fileSink;
    if (!opt.logFile.empty()) {
        fileSink = std::make_shared<Engine::FileLogSink>(opt.logFile);
        if (!fileSink->IsOpen())
            return Usage(fmt::format("cannot open log file '{}'", opt.logFile));
        Engine::Log::AddSink(fileSink);
    }
    if (opt.seed) Engine::Random::Seed(*opt.seed);

    // Everything that can make the run fail before it starts is checked first.
    App::DriverConfig config;
    config.dt = opt.dt;
    if (opt.frames)
        config.frameLimit = *opt.frames;
    else if (opt.seconds)
        config.frameLimit =
            static_cast<long long>(std::min(std::ceil(*opt.seconds / opt.dt - 1e-9), 1e15));
    if (!opt.script.empty()) {
        std::ifstream in(opt.script);
        if (!in) return Usage(fmt::format("cannot read script '{}'", opt.script));
        std::stringstream text;
        text << in.rdbuf();
        App::ScriptParse script = App::ParseScript(text.str());
        if (!script.ok()) {
            KLog::E("Main", fmt::format("bad script; file={}; {}", opt.script, script.error));
            return Usage(fmt::format("{}: {}", opt.script, script.error));
        }
        config.script = std::move(script.commands);
        config.hasScript = true;
    }
    std::unique_ptr<Engine::ScopedWallClock> clock;
    if (!opt.clock.empty()) {
        auto ticks = Engine::WallClock::ParseIso8601(opt.clock);
        if (!ticks) return Usage(fmt::format("bad value for --clock: '{}'", opt.clock));
        clock = std::make_unique<Engine::ScopedWallClock>(
            std::make_unique<Engine::ManualWallClock>(*ticks, /*followFrames=*/true));
    }
    Engine::Resources::SetRoot(opt.assetsDir.empty() ? Engine::Resources::DefaultRoot()
                                                     : std::filesystem::path(opt.assetsDir));
    if (!opt.dataDir.empty()) Engine::Application::SetPersistentDataPath(opt.dataDir);
    // One game per data folder (a named test scene saves nothing); a test run
    // stops where saves cannot be written, a player's game plays on and says so.
    StorageManager::SetPersistentDataPath(opt.dataDir.empty()
                                              ? Engine::Application::persistentDataPath()
                                              : std::filesystem::path(opt.dataDir));
    App::DataFolderLock dataLock;
    std::string lockError;
    const auto lock = opt.scene.empty()
                          ? dataLock.Take(StorageManager::PersistentDataPath(), lockError)
                          : App::DataFolderLock::Result::Taken;
    if (lock == App::DataFolderLock::Result::InUse ||
        (lock == App::DataFolderLock::Result::Unwritable && (opt.headless || opt.offscreenWidth)))
        return Usage(lockError);
    if (lock == App::DataFolderLock::Result::Unwritable) StorageHelper::DisableFileSaves(lockError);
    std::string backendError;
    auto backends = Engine::Backends::Start({.headless = opt.headless,
                                             .offscreenWidth = opt.offscreenWidth,
                                             .offscreenHeight = opt.offscreenHeight,
                                             .window = {}},
                                            backendError);
    if (!backends) return Usage(backendError);

    KLog::D("Main", "start");
    Engine::Runtime runtime;
    backends->Attach(runtime);
    const Engine::ScopedConnection quitOnSignal = App::QuitSignals::Install(runtime);
    Engine::RegisterEngineExtComponents();
    auto dumpSections = App::AddDumpSections();
    // The game itself (not a named test scene): its UI root and subsystems,
    // until the boot scene starts them.
    App::GameSession game;
    bool gameStarted = false;
    if (opt.scene.empty()) {
        App::StartGame();
        StorageHelper::SetTroubleSink(
            [] { SimpleTipsUI::TipMessage(StorageHelper::kCannotSaveTip); });
        gameStarted = game.Start();
    }
    std::string scene = opt.scene;
    if (scene.empty() &&
        !Engine::Resources::Resolve(Engine::SceneManager::ScenePath("boot"), {".json"}).empty())
        scene = "boot";
    // Until the boot flow loads it, the yard starts right after the economy.
    if (scene.empty() && gameStarted &&
        !Engine::Resources::Resolve(Engine::SceneManager::ScenePath("game"), {".json"}).empty())
        scene = "game";
    if (!scene.empty() && !Engine::SceneManager::LoadScene(scene))
        return Usage(fmt::format("cannot load scene '{}'", scene));

    App::Driver driver(runtime, std::move(config));
    App::DriverResult result = driver.Run();
    if (result.end == App::DriverEnd::Kill) {
        // As a crash would: no quitting event, no saving, no dump.
        // Saves already made count as done: a script can then tell exactly
        // what a crash at this moment keeps.
        StorageHelper::FlushWrites();
        KLog::D("Main", "killed");
        std::fflush(nullptr);
        std::_Exit(0);
    }
    Engine::Application::RaiseQuitting();
    StorageHelper::StopWriter();  // later saves (none expected) write directly
    if (std::string error;
        !opt.screenshot.empty() && !Engine::SaveCurrentScreenshot(opt.screenshot, error)) {
        KLog::E("Main", fmt::format("screenshot failed; {}", error));
        return 1;
    }
    if (!opt.dumpState.empty()) {
        std::string error;
        if (!Engine::StateDump::WriteFile(opt.dumpState, error)) {
            KLog::E("Main", fmt::format("dump-state failed; {}", error));
            return 1;
        }
    }
    KLog::D("Main", fmt::format("quit; frames={}", result.frames));
    return result.failedCommands > 0 ? 1 : 0;
}
