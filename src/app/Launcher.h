#pragma once
// The game binary's life as named phases, in the order a reader sees in
// Launcher.cpp: read the options, prepare the run, set the clock, open the
// assets, take the data folder, start the backends, start the runtime, start
// the game; then the driver's frames; then finish (the quit-time saves, the
// screenshot and the state dump, or nothing at all after a `kill`).
//
// A desktop main() runs `Start`, the driver's `Run` and `Finish`; a platform
// that owns the frame loop (a browser) runs `Start`, then the driver's `Tick`
// once a frame until it ends, then `Finish`. The launcher owns everything the
// run needs and keeps it alive until it is destroyed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataFolderLock.h"
#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/runtime/Signal.h"

namespace Engine {
class Backends;
class FileLogSink;
class Runtime;
class ScopedWallClock;
}  // namespace Engine

namespace Nimbra::App {

class Launcher {
public:
    Launcher();
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Runs every start-up phase in order. An exit code means the run ends
    // here (help shown, or a bad option, with its one line on stderr: 2);
    // none means the game is up and `driver()` may run its frames.
    std::optional<int> Start(const std::vector<std::string>& args);

    // The frames' driver; valid after a Start that returned none.
    Driver& driver();

    // After the driver's last frame: quits as a user would (or, after a
    // `kill`, ends the process at once as a crash would) and returns the
    // process's exit code.
    int Finish(const DriverResult& result);

    // Milliseconds each phase of the last Start took, by name, in order.
    struct PhaseTime {
        const char* name;
        double ms;
    };
    const std::vector<PhaseTime>& phaseTimes() const { return _phaseTimes; }

private:
    using Phase = std::optional<int> (Launcher::*)();
    struct NamedPhase {
        const char* name;
        Phase run;
    };
    static const NamedPhase kPhases[];

    std::optional<int> ReadOptions();
    std::optional<int> PrepareRun();
    std::optional<int> SetClock();
    std::optional<int> OpenAssets();
    std::optional<int> TakeDataFolder();
    std::optional<int> StartBackends();
    std::optional<int> StartRuntime();
    std::optional<int> StartGameScene();

    std::vector<std::string> _args;
    Options _options;
    DriverConfig _config;
    std::shared_ptr<Engine::FileLogSink> _fileSink;
    std::unique_ptr<Engine::ScopedWallClock> _clock;
    DataFolderLock _dataLock;
    std::unique_ptr<Engine::Backends> _backends;
    std::unique_ptr<Engine::Runtime> _runtime;
    Engine::ScopedConnection _quitOnSignal;
    std::vector<Engine::ScopedConnection> _dumpSections;
    GameSession _game;
    std::unique_ptr<Driver> _driver;
    std::vector<PhaseTime> _phaseTimes;
};

}  // namespace Nimbra::App
