#pragma once
// The frame loop of the web build, which the browser owns: it calls for one
// frame per animation frame (emscripten_set_main_loop_arg), so the page
// stays responsive and the frame rate is the display's. Each frame gets the
// real time since the one before, so a 120 Hz display runs the game at the
// speed a 60 Hz one does. A hidden page is a backgrounded app: the
// application is paused (its saves run) and the stored saves are synced,
// the frames stop, and they start again at the nominal dt when the page
// shows again. The same happens on `pagehide` (the tab closing or the page
// leaving), since the page may not come back.

#include <functional>

namespace Engine {

class BrowserFrames {
public:
    // Seconds a frame may count at most: a stall (a debugger, a busy
    // machine) slows the game down instead of making it jump.
    static constexpr double kMaxFrameSeconds = 0.25;
    // The first frame, and the first after the page shows again.
    static constexpr double kNominalFrameSeconds = 1.0 / 60.0;

    using Frame = std::function<bool(double realDt)>;
    // Calls `frame` once per animation frame until it returns false, then
    // `done` once. Returns at once; the calls come from the browser.
    static void Run(Frame frame, std::function<void()> done);
};

}  // namespace Engine
