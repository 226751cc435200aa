/*
 * Keeps the list of live displays, draws one on each render hook and writes its frames as PNG
 * files. Constructors and destructors maintain the list, and Current() reads its end.
 * CreateDisplay checks the size once and then hands over to the offscreen or window factory.
 */
#include "engine/window/Display.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/render/OffscreenDisplay.h"
#include "engine/runtime/Runtime.h"
#include "engine/window/WindowDisplay.h"

namespace Engine {

namespace {
// Live displays in the order they were made; the last is current.
std::vector<Display*>& Live() {
    static std::vector<Display*> s_live;
    return s_live;
}
}  // namespace

Display::Display() {
    Live().push_back(this);
}

Display::~Display() {
    // Erases by value, so displays may be destroyed in any order without disturbing the rest.
    std::erase(Live(), this);
}

Display* Display::Current() {
    return Live().empty() ? nullptr : Live().back();
}

void Display::Attach(Runtime& runtime) {
    _render = runtime.Hook(FrameHook::Render).Connect([this] { DrawFrame(); });
}

bool Display::SavePng(SDL_Renderer* renderer, int w, int h, const std::string& file,
                      std::string& error) {
    Sdl::SurfacePtr shot{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)};
    // The surface and the read use the same pixel format, so the rows fit its pitch. A null
    // surface stops the test before its pixels are touched.
    if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) != 0) {
        error = fmt::format("cannot read the frame: {}", SDL_GetError());
        return false;
    }
    // Written beside the target and renamed over it: a failed write never
    // leaves a torn picture under the requested name.
    std::string temp = file + ".tmp";
    if (IMG_SavePNG(shot.get(), temp.c_str()) != 0) {
        error = fmt::format("cannot write {}: {}", file, SDL_GetError());
        std::error_code ignored;
        // The error_code overload does not throw, and the write error stays the one reported.
        std::filesystem::remove(temp, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message must be built before the cleanup below reuses ec.
        error = fmt::format("cannot write {}: {}", file, ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::unique_ptr<Display> CreateDisplay(const DisplayDesc& desc, std::string& error) {
    if (desc.width <= 0 || desc.height <= 0) {
        error = fmt::format("bad display size {}x{}", desc.width, desc.height);
        return nullptr;
    }
    if (desc.kind == DisplayKind::Offscreen) return OffscreenDisplay::Create(desc, error);
    return WindowDisplay::Create(desc, error);
}

}  // namespace Engine
