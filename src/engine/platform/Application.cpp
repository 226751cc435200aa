/*
 * Keeps the application's state in one struct built at its first use, and turns changes of it into
 * signals. Quit() only leaves a request to be polled, while RaiseQuitting() emits the event
 * itself. The data folder is resolved and made at the first read of its path, so a path set before
 * that read keeps the default folder from being made.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
struct State {
    bool quitRequested = false;
    bool quitting = false;
    bool paused = false;
    bool keepAwake = false;
    int vibrations = 0;
    std::function<void(int)> vibrator;
    fs::path dataPath;
    // True once making dataPath was tried, even when it failed, so a failure is logged once per
    // path and not at every read.
    bool dataPathReady = false;
};
State& S() {
    static State s_state;
    return s_state;
}

fs::path DefaultDataPath() {
    // An empty variable counts as unset: with XDG_DATA_HOME empty and HOME=/home/u the result is
    // /home/u/.local/share/nimbra.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "nimbra";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "nimbra";
    return fs::path("nimbra-data");
}
}  // namespace

Signal<>& Application::quitting() {
    static Signal<> s_signal;
    return s_signal;
}

Signal<bool>& Application::pauseChanged() {
    static Signal<bool> s_signal;
    return s_signal;
}

void Application::Quit() {
    S().quitRequested = true;
}
bool Application::quitRequested() {
    return S().quitRequested;
}

void Application::RaiseQuitting() {
    if (S().quitting) return;
    // Set before the signal goes out, so a handler that calls RaiseQuitting() again returns at
    // once instead of recursing.
    S().quitting = true;
    quitting().Emit();
}

bool Application::isQuitting() {
    return S().quitting;
}

void Application::SetPaused(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    pauseChanged().Emit(paused);
}

bool Application::isPaused() {
    return S().paused;
}

const fs::path& Application::persistentDataPath() {
    State& s = S();
    if (!s.dataPathReady) {
        if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
        std::error_code ec;
        fs::create_directories(s.dataPath, ec);
        if (ec)
            Log::Write(LogLevel::Error, fmt::format("persistent data directory cannot be made; "
                                                    "path={}; reason={}",
                                                    s.dataPath.string(), ec.message()));
        s.dataPathReady = true;
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(fs::path path) {
    // References handed out earlier by persistentDataPath() name this same object and change with
    // it; the new folder is made only at the next call. An empty path brings the default back.
    S().dataPath = std::move(path);
    S().dataPathReady = false;
}

fs::path Application::streamingAssetsPath() {
    return Resources::Root() / "StreamingAssets";
}

void Application::SetKeepScreenAwake(bool awake) {
    if (S().keepAwake == awake) return;
    S().keepAwake = awake;
    Log::Write(LogLevel::Info, fmt::format("keep screen awake; on={}", awake));
}

bool Application::keepScreenAwake() {
    return S().keepAwake;
}

void Application::Vibrate(int milliseconds) {
    ++S().vibrations;
    Log::Write(LogLevel::Info, fmt::format("vibrate; ms={}", milliseconds));
    if (S().vibrator) S().vibrator(milliseconds);
}

void Application::SetVibrator(std::function<void(int)> vibrator) {
    S().vibrator = std::move(vibrator);
}

int Application::vibrateCount() {
    return S().vibrations;
}

void Application::ResetForTests() {
    State& s = S();
    // The data path, the vibrator, the keep-awake flag and the signals' subscribers outlive a
    // reset.
    s.quitRequested = s.quitting = s.paused = false;
    s.vibrations = 0;
}

}  // namespace Engine
