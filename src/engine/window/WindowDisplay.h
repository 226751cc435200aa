#pragma once
// The window display: a resizable, high-DPI aware SDL window with an
// accelerated renderer (software when none is available). Each frame it
// draws, presents (with vsync, else paced to the wanted frame rate) and then
// reads the window's events into the input of the next frame (see
// EventTranslator). The screen size follows the drawable's pixels.
// Made by CreateDisplay.

#include <cstdint>

#include "engine/input/sdl/EventTranslator.h"
#include "engine/window/Display.h"

namespace Engine {

class WindowDisplay : public Display {
public:
    static std::unique_ptr<WindowDisplay> Create(const DisplayDesc& desc, std::string& error);
    ~WindowDisplay() override;

    void DrawFrame() override;
    bool SaveScreenshot(const std::string& file, std::string& error) override;
    int pixelWidth() const override { return _pixelW; }
    int pixelHeight() const override { return _pixelH; }
    // Reads pending window events into the input (DrawFrame does this after presenting).
    void PollEvents();

private:
    explicit WindowDisplay(const DisplayDesc& desc);
    void UpdateSizes();
    void Pace();

    Sdl::Subsystem _video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    Sdl::WindowPtr _window;
    Sdl::RendererPtr _renderer;
    EventTranslator _events;
    int _pixelW = 1, _pixelH = 1;
    bool _vsync = false;
    std::uint64_t _frameTicks = 0;  // performance-counter ticks per frame without vsync
    std::uint64_t _lastPresent = 0;
};

}  // namespace Engine
