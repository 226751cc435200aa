#pragma once
// The backends of one run of the game binary, chosen from its options:
//   headless   no drawing, no sound device (the silent recorder);
//   offscreen  drawing into a WxH surface, sound recorded (runs repeat exactly);
//   window     the SDL2 window (450 x 975 points, resizable) and SDL2_mixer
//              sound, or the silent recorder when there is no audio device.
// Made once in main before the Runtime; Attach then draws its frames.

#include <memory>
#include <optional>
#include <string>

#include "engine/window/Display.h"

namespace Engine {

class Runtime;

struct BackendOptions {
    bool headless = false;
    std::optional<int> offscreenWidth;  // set: offscreen of this size
    std::optional<int> offscreenHeight;
    DisplayDesc window;  // size and title of the window
};

class Backends {
public:
    // Null with a reason when the display cannot be made (no video device
    // for a window, a bad offscreen size): the run cannot show anything.
    static std::unique_ptr<Backends> Start(const BackendOptions& options, std::string& error);
    // Draws `runtime`'s frames from now on (nothing when headless).
    void Attach(Runtime& runtime);
    // Null when headless.
    Display* display() const { return _display.get(); }

private:
    std::unique_ptr<Display> _display;
};

// Saves the current display's frame as PNG. Headless (no display): logs that
// it is skipped and returns true. False with a reason when writing fails.
bool SaveCurrentScreenshot(const std::string& file, std::string& error);

}  // namespace Engine
