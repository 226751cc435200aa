// The game binary: plays in a window, or runs headless as the test driver.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "engine/platform/StderrCapture.h"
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

Engine::LogLevel StderrLevel(Nimbra::App::LogLevelOption option) {
    switch (option) {
        case Nimbra::App::LogLevelOption::Debug:
        case Nimbra::App::LogLevelOption::Info:
            return Engine::LogLevel::Info;
        case Nimbra::App::LogLevelOption::Warn:
            return Engine::LogLevel::Warning;
        case Nimbra::App::LogLevelOption::Error:
            return Engine::LogLevel::Error;
    }
    return Engine::LogLevel::Warning;
}

// A folder whose entries can be listed; the store cannot work otherwise.
bool IsReadableFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return false;
    std::filesystem::directory_iterator it(dir, ec);
    return !ec;
}

// Hands on what libraries printed while the backends started: our own log
// lines as they were, the libraries' noise as log lines of their own.
void ForwardCaptured(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? nl : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        if (line.empty()) continue;
        const bool ours = line.size() > 2 && line[1] == ' ' &&
                          (line[0] == 'D' || line[0] == 'W' || line[0] == 'E');
        if (ours)
            std::fprintf(stderr, "%s\n", line.c_str());
        else
            Engine::Log::Write(Engine::LogLevel::Info, "AudioDevice: " + line);
    }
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
    Engine::Log::SetStderrLevel(StderrLevel(opt.logLevel));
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
        if (opt.headless) {
            for (const App::ScriptCommand& c : script.commands)
                if (c.kind == App::ScriptCommand::Kind::Screenshot)
                    return Usage(fmt::format(
                        "{}: line {}: screenshot needs drawing: use --offscreen WxH (or a "
                        "window) instead of --headless",
                        opt.script, c.line));
        }
        config.script = std::move(script.commands);
        config.hasScript = true;
    }
    config.paced = App::IsPaced(opt);
    std::unique_ptr<Engine::ScopedWallClock> clock;
    if (!opt.clock.empty()) {
        auto ticks = Engine::WallClock::ParseIso8601(opt.clock);
        if (!ticks) return Usage(fmt::format("bad value for --clock: '{}'", opt.clock));
        clock = std::make_unique<Engine::ScopedWallClock>(
            std::make_unique<Engine::ManualWallClock>(*ticks, /*followFrames=*/true));
    }
    const std::filesystem::path assets = opt.assetsDir.empty()
                                             ? Engine::Resources::DefaultRoot()
                                             : std::filesystem::path(opt.assetsDir);
    if (!IsReadableFolder(assets))
        return Usage(fmt::format("assets folder '{}' is missing or unreadable (see --assets)",
                                 assets.string()));
    Engine::Resources::SetRoot(assets);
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
    // The audio library probes its devices loudly on a machine without
    // sound; that stays out of stderr unless every line is asked for.
    Engine::StderrCapture capture(opt.logLevel != App::LogLevelOption::Debug);
    auto backends = Engine::Backends::Start({.headless = opt.headless,
                                             .offscreenWidth = opt.offscreenWidth,
                                             .offscreenHeight = opt.offscreenHeight,
                                             .window = {}},
                                            backendError);
    ForwardCaptured(capture.Finish());
    if (!backends) return Usage(backendError);

    KLog::D("Main", "start");
    Engine::Runtime runtime;
    backends->Attach(runtime);
    const Engine::ScopedConnection quitOnSignal = App::QuitSignals::Install(runtime);
    Engine::RegisterEngineExtComponents();
    auto dumpSections = App::AddDumpSections();
    // The game itself (not a named test scene): its process setup, then the
    // boot scene, whose boot component starts every service in order.
    App::GameSession game;
    if (opt.scene.empty()) {
        App::StartGame();
        StorageHelper::SetTroubleSink(
            [] { SimpleTipsUI::TipMessage(StorageHelper::kCannotSaveTip); });
        game.Start();
    }
    const std::string scene = opt.scene.empty() ? std::string(App::kBootScene) : opt.scene;
    if (!Engine::SceneManager::LoadScene(scene))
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
