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

#include "app/Driver.h"
#include "app/DumpSections.h"
#include "app/GameSession.h"
#include "app/GameStartup.h"
#include "app/Options.h"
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
    Engine::RegisterEngineExtComponents();
    auto dumpSections = App::AddDumpSections();
    // The game itself (not a named test scene): its UI root and subsystems,
    // until the boot scene starts them.
    App::GameSession game;
    if (opt.scene.empty()) {
        App::StartGame();
        game.Start();
    }
    std::string scene = opt.scene;
    if (scene.empty() &&
        !Engine::Resources::Resolve(Engine::SceneManager::ScenePath("boot"), {".json"}).empty())
        scene = "boot";
    if (!scene.empty() && !Engine::SceneManager::LoadScene(scene))
        return Usage(fmt::format("cannot load scene '{}'", scene));

    App::Driver driver(runtime, std::move(config));
    App::DriverResult result = driver.Run();
    if (result.end == App::DriverEnd::Kill) {
        // As a crash would: no quitting event, no saving, no dump.
        KLog::D("Main", "killed");
        std::fflush(nullptr);
        std::_Exit(0);
    }
    Engine::Application::RaiseQuitting();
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
