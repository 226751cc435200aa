#include "app/Launcher.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "app/CommandTable.h"
#include "app/DumpSections.h"
#include "app/GameStartup.h"
#include "app/QuitSignals.h"
#include "app/Script.h"
#include "app/control/ControlChannel.h"
#include "core/KLog.h"
#include "engine/debug/StateDump.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/StderrCapture.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/space/Screen.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ExtComponents.h"
#include "engine/window/Backends.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra::App {

namespace {

// The one line a run that cannot start prints, and its exit code.
int Usage(const std::string& message) {
    std::fprintf(stderr, "nimbra: %s\n", message.c_str());
    return 2;
}

Engine::LogLevel StderrLevel(LogLevelOption option) {
    switch (option) {
        case LogLevelOption::Debug:
        case LogLevelOption::Info:
            return Engine::LogLevel::Info;
        case LogLevelOption::Warn:
            return Engine::LogLevel::Warning;
        case LogLevelOption::Error:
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

// The start-up, in order. Everything that can make the run fail before it
// starts comes before the backends, so a bad command line opens no window.
const Launcher::NamedPhase Launcher::kPhases[] = {
    {"options", &Launcher::ReadOptions},
    {"run", &Launcher::PrepareRun},
    {"clock", &Launcher::SetClock},
    {"assets", &Launcher::OpenAssets},
    {"data folder", &Launcher::TakeDataFolder},
    {"backends", &Launcher::StartBackends},
    {"runtime", &Launcher::StartRuntime},
    {"game", &Launcher::StartGameScene},
};

Launcher::Launcher() = default;
Launcher::~Launcher() = default;

std::optional<int> Launcher::Start(const std::vector<std::string>& args) {
    using Clock = std::chrono::steady_clock;
    _args = args;
    _phaseTimes.clear();
    for (const NamedPhase& phase : kPhases) {
        const auto begin = Clock::now();
        std::optional<int> exit = (this->*phase.run)();
        _phaseTimes.push_back(
            {phase.name, std::chrono::duration<double, std::milli>(Clock::now() - begin).count()});
        if (exit) return exit;
    }
    double total = 0;
    for (const PhaseTime& t : _phaseTimes) total += t.ms;
    KLog::D("Main", fmt::format("started; ms={:.1f}", total));
    return std::nullopt;
}

Driver& Launcher::driver() {
    return *_driver;
}

// Options, help, the log's levels and file, the random seed.
std::optional<int> Launcher::ReadOptions() {
    ParseResult parsed = ParseOptions(_args);
    if (!parsed.ok()) return Usage(parsed.error);
    _options = parsed.options;
    if (_options.help || _options.listCommands) {
        std::fputs((_options.help ? HelpText() : CommandsMarkdown()).c_str(), stdout);
        return 0;
    }
    Engine::Log::SetStderrLevel(StderrLevel(_options.logLevel));
    if (!_options.logFile.empty()) {
        _fileSink = std::make_shared<Engine::FileLogSink>(_options.logFile);
        if (!_fileSink->IsOpen())
            return Usage(fmt::format("cannot open log file '{}'", _options.logFile));
        Engine::Log::AddSink(_fileSink);
    }
    if (_options.seed) Engine::Random::Seed(*_options.seed);
    return std::nullopt;
}

// The driver's frame step, frame limit, script and pacing.
std::optional<int> Launcher::PrepareRun() {
    const Options& opt = _options;
    _config.dt = opt.dt;
    if (opt.frames)
        _config.frameLimit = *opt.frames;
    else if (opt.seconds)
        _config.secondsLimit = *opt.seconds;
    if (!opt.script.empty()) {
        std::ifstream in(opt.script);
        if (!in) return Usage(fmt::format("cannot read script '{}'", opt.script));
        std::stringstream text;
        text << in.rdbuf();
        ScriptParse script = ParseScript(text.str());
        if (!script.ok()) {
            KLog::E("Main", fmt::format("bad script; file={}; {}", opt.script, script.error));
            return Usage(fmt::format("{}: {}", opt.script, script.error));
        }
        if (opt.headless) {
            for (const ScriptCommand& c : script.commands)
                if (c.kind == ScriptCommand::Kind::Screenshot)
                    return Usage(fmt::format(
                        "{}: line {}: screenshot needs drawing: use --offscreen WxH (or a "
                        "window) instead of --headless",
                        opt.script, c.line));
        }
        _config.script = std::move(script.commands);
        _config.hasScript = true;
    }
    if (opt.control) _config.control = std::make_shared<ControlChannel>(std::cin, std::cout);
    _config.paced = IsPaced(opt);
    return std::nullopt;
}

// A wall clock of the run's own, when one is asked for.
std::optional<int> Launcher::SetClock() {
    if (_options.clock.empty()) return std::nullopt;
    auto ticks = Engine::WallClock::ParseIso8601(_options.clock);
    if (!ticks) return Usage(fmt::format("bad value for --clock: '{}'", _options.clock));
    _clock = std::make_unique<Engine::ScopedWallClock>(
        std::make_unique<Engine::ManualWallClock>(*ticks, /*followFrames=*/true));
    return std::nullopt;
}

std::optional<int> Launcher::OpenAssets() {
    const std::filesystem::path assets = _options.assetsDir.empty()
                                             ? Engine::Resources::DefaultRoot()
                                             : std::filesystem::path(_options.assetsDir);
    if (!IsReadableFolder(assets))
        return Usage(fmt::format("assets folder '{}' is missing or unreadable (see --assets)",
                                 assets.string()));
    Engine::Resources::SetRoot(assets);
    return std::nullopt;
}

// One game per data folder (a named test scene saves nothing); a test run
// stops where saves cannot be written, a player's game plays on and says so.
std::optional<int> Launcher::TakeDataFolder() {
    const Options& opt = _options;
    if (!opt.dataDir.empty()) Engine::Application::SetPersistentDataPath(opt.dataDir);
    StorageManager::SetPersistentDataPath(opt.dataDir.empty()
                                              ? Engine::Application::persistentDataPath()
                                              : std::filesystem::path(opt.dataDir));
    std::string lockError;
    const auto lock = opt.scene.empty()
                          ? _dataLock.Take(StorageManager::PersistentDataPath(), lockError)
                          : DataFolderLock::Result::Taken;
    if (lock == DataFolderLock::Result::InUse ||
        (lock == DataFolderLock::Result::Unwritable && (opt.headless || opt.offscreenWidth)))
        return Usage(lockError);
    if (lock == DataFolderLock::Result::Unwritable) StorageHelper::DisableFileSaves(lockError);
    return std::nullopt;
}

std::optional<int> Launcher::StartBackends() {
    std::string backendError;
    // The audio library probes its devices loudly on a machine without
    // sound; that stays out of stderr unless every line is asked for.
    Engine::StderrCapture capture(_options.logLevel != LogLevelOption::Debug);
    _backends = Engine::Backends::Start({.headless = _options.headless,
                                         .offscreenWidth = _options.offscreenWidth,
                                         .offscreenHeight = _options.offscreenHeight,
                                         .window = {}},
                                        backendError);
    ForwardCaptured(capture.Finish());
    if (!_backends) return Usage(backendError);
    return std::nullopt;
}

// The frame loop, quitting on signals, the engine's component types and the
// binary's sections of the state dump.
std::optional<int> Launcher::StartRuntime() {
    if (_options.safeArea) {
        const auto& [top, right, bottom, left] = *_options.safeArea;
        Engine::Screen::SetSafeAreaInsets({top, right, bottom, left});
    }
    KLog::D("Main", "start");
    _runtime = std::make_unique<Engine::Runtime>();
    _backends->Attach(*_runtime);
    _quitOnSignal = QuitSignals::Install(*_runtime);
    Engine::RegisterEngineExtComponents();
    _dumpSections = AddDumpSections();
    return std::nullopt;
}

// The game itself (not a named test scene): its process setup, then the boot
// scene, whose boot component starts every service in order.
std::optional<int> Launcher::StartGameScene() {
    if (_options.scene.empty()) {
        StartGame();
        StorageHelper::SetTroubleSink(
            [] { SimpleTipsUI::TipMessage(StorageHelper::kCannotSaveTip); });
        _game.Start();
    }
    const std::string scene = _options.scene.empty() ? std::string(kBootScene) : _options.scene;
    if (!Engine::SceneManager::LoadScene(scene))
        return Usage(fmt::format("cannot load scene '{}'", scene));
    // A script counts its own frames at start-up (`frames 4` at --dt 0.5 is
    // two seconds of loading); a run it does not script starts as a player's.
    if (_options.scene.empty() && !_config.hasScript) _config.starting = GameIsStarting;
    _driver = std::make_unique<Driver>(*_runtime, std::move(_config));
    return std::nullopt;
}

int Launcher::Finish(const DriverResult& result) {
    if (result.end == DriverEnd::Kill) {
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
    if (std::string error; !_options.screenshot.empty() &&
                           !Engine::SaveCurrentScreenshot(_options.screenshot, error)) {
        KLog::E("Main", fmt::format("screenshot failed; {}", error));
        return 1;
    }
    if (!_options.dumpState.empty()) {
        std::string error;
        if (!Engine::StateDump::WriteFile(_options.dumpState, error)) {
            KLog::E("Main", fmt::format("dump-state failed; {}", error));
            return 1;
        }
    }
    KLog::D("Main", fmt::format("quit; frames={}", result.frames));
    return result.failedCommands > 0 ? 1 : 0;
}

}  // namespace Nimbra::App
