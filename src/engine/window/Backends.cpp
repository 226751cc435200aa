/*
 * Turns the run's options into at most one owned display, installs mixer sound only for a window,
 * and passes the runtime on to the display. Screenshots go through Display::Current() instead, so
 * they need no Backends object.
 */
#include "engine/window/Backends.h"

#include <fmt/format.h>

#include "engine/audio/sdl/MixerAudioBackend.h"
#include "engine/platform/Log.h"

namespace Engine {

std::unique_ptr<Backends> Backends::Start(const BackendOptions& options, std::string& error) {
    auto b = std::make_unique<Backends>();
    // Tested first, so an offscreen width wins even if headless is also set. A missing height
    // takes the width: 640 alone gives 640x640.
    if (options.offscreenWidth) {
        DisplayDesc desc{.kind = DisplayKind::Offscreen,
                         .width = *options.offscreenWidth,
                         .height = options.offscreenHeight.value_or(*options.offscreenWidth)};
        b->_display = CreateDisplay(desc, error);
        if (!b->_display) return nullptr;
    } else if (!options.headless) {
        DisplayDesc desc = options.window;
        desc.kind = DisplayKind::Window;
        b->_display = CreateDisplay(desc, error);
        if (!b->_display) return nullptr;
        // Reached only once the window exists, so a failed start installs no mixer.
        InstallMixerAudio();
    }
    return b;
}

void Backends::Attach(Runtime& runtime) {
    if (_display) _display->Attach(runtime);
}

bool SaveCurrentScreenshot(const std::string& file, std::string& error) {
    Display* d = Display::Current();
    if (!d) {
        Log::Write(LogLevel::Info,
                   fmt::format("Display: screenshot skipped (headless); file={}", file));
        return true;
    }
    if (!d->SaveScreenshot(file, error)) return false;
    Log::Write(LogLevel::Info, fmt::format("Display: screenshot saved; file={}, size={}x{}", file,
                                           d->pixelWidth(), d->pixelHeight()));
    return true;
}

}  // namespace Engine
