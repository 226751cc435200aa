#include "engine/window/WindowDisplay.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/space/Screen.h"

namespace Engine {

WindowDisplay::WindowDisplay(const DisplayDesc& desc) {
    _frameTicks =
        SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(desc.fps > 0 ? desc.fps : 60);
}

WindowDisplay::~WindowDisplay() {
    // The drawer's textures belong to the renderer: drop them first.
    _drawer.reset();
    _renderer.reset();
    _window.reset();
}

std::unique_ptr<WindowDisplay> WindowDisplay::Create(const DisplayDesc& desc, std::string& error) {
    std::unique_ptr<WindowDisplay> d(new WindowDisplay(desc));
    if (!d->_video.ok()) {
        error = fmt::format("no video device: {}", SDL_GetError());
        return nullptr;
    }
    d->_window.reset(SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, desc.width, desc.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!d->_window) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (desc.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    d->_renderer.reset(SDL_CreateRenderer(d->_window.get(), -1, flags));
    if (!d->_renderer) {
        Log::Write(LogLevel::Warning,
                   fmt::format("WindowDisplay: no accelerated renderer, using software; error={}",
                               SDL_GetError()));
        d->_renderer.reset(SDL_CreateRenderer(d->_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!d->_renderer) {
        error = fmt::format("cannot make a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d->_renderer.get(), &info);
    d->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(d->_renderer.get(), SDL_BLENDMODE_BLEND);
    d->_drawer = std::make_unique<FrameDrawer>(d->_renderer.get());
    d->UpdateSizes();
    Log::Write(LogLevel::Info,
               fmt::format("WindowDisplay: open; renderer={}, vsync={}, pixels={}x{}",
                           info.name ? info.name : "?", d->_vsync, d->_pixelW, d->_pixelH));
    d->_lastPresent = SDL_GetPerformanceCounter();
    return d;
}

void WindowDisplay::UpdateSizes() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window.get(), &ww, &wh);
    if (SDL_GetRendererOutputSize(_renderer.get(), &_pixelW, &_pixelH) != 0) {
        _pixelW = ww;
        _pixelH = wh;
    }
    _events.SetSizes(ww, wh, _pixelW, _pixelH);
    Screen::SetSize(_pixelW, _pixelH);
}

void WindowDisplay::DrawFrame() {
    _drawer->Draw();
    SDL_RenderPresent(_renderer.get());
    Pace();
    PollEvents();
}

// Without vsync (or on a display faster than the game's frame rate) the
// loop waits out the rest of the frame, so game time keeps pace with real time.
void WindowDisplay::Pace() {
    if (Platform::PacesFrames()) return;  // the browser's animation frames
    std::uint64_t now = SDL_GetPerformanceCounter();
    std::uint64_t due = _lastPresent + _frameTicks;
    if (now < due) {
        std::uint64_t ms = (due - now) * 1000 / SDL_GetPerformanceFrequency();
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
        while (SDL_GetPerformanceCounter() < due) {
        }
        now = SDL_GetPerformanceCounter();
    }
    // A long frame does not make the next ones hurry.
    _lastPresent = now - due < _frameTicks ? due : now;
}

void WindowDisplay::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) _events.Handle(e);
    if (_events.TakeResized()) UpdateSizes();
}

bool WindowDisplay::SaveScreenshot(const std::string& file, std::string& error) {
    // What was presented is gone from the back buffer: draw the same state again and read it.
    _drawer->Draw();
    return SavePng(_renderer.get(), _pixelW, _pixelH, file, error);
}

}  // namespace Engine
