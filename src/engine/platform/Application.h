#pragma once
// Platform services and application events. The events are engine signals
// the game subscribes to (storage saves on them):
//   quitting()       raised once when the application ends cleanly: a user
//                    quit, a Quit() request, or the end of a bounded run.
//                    Never raised when the process is killed.
//   pauseChanged(b)  true when the app goes to the background, false when it
//                    comes back to the foreground.
// Main thread only.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/runtime/Signal.h"

namespace Engine {

class Application {
public:
    static Signal<>& quitting();
    static Signal<bool>& pauseChanged();

    // Asks the main loop to stop after the current frame (it then raises quitting()).
    static void Quit();
    static bool quitRequested();
    // Raises quitting() the first time it is called; later calls do nothing.
    static void RaiseQuitting();
    static bool isQuitting();
    // Raises pauseChanged() when the state changes.
    static void SetPaused(bool paused);
    static bool isPaused();

    // The persistent data directory (made on first use). Default:
    // $XDG_DATA_HOME/nimbra, else $HOME/.local/share/nimbra, else ./nimbra-data.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // "StreamingAssets" inside the resource store's root.
    static std::filesystem::path streamingAssetsPath();

    static void SetKeepScreenAwake(bool awake);
    static bool keepScreenAwake();
    // Logged, then handed to the device's vibrator when a platform set one.
    static void Vibrate(int milliseconds = 400);
    static int vibrateCount();
    // The platform's vibrator (a browser page's, a phone's); none: log only.
    static void SetVibrator(std::function<void(int milliseconds)> vibrator);

    // Forget requests, pause state and quitting (tests, a new run).
    static void ResetForTests();
};

}  // namespace Engine
