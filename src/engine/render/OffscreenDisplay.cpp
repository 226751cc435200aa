/*
 * Sets up a surface, a software renderer on it and a frame drawer for both, in that order because
 * each needs the one before, so that a drawn frame can be read back as pixels or saved.
 */
#include "engine/render/OffscreenDisplay.h"

#include <fmt/format.h>

#include "engine/space/Screen.h"

namespace Engine {

std::unique_ptr<OffscreenDisplay> OffscreenDisplay::Create(const DisplayDesc& desc,
                                                           std::string& error) {
    std::unique_ptr<OffscreenDisplay> d(new OffscreenDisplay());
    d->_surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, desc.width, desc.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (d->_surface) d->_renderer.reset(SDL_CreateSoftwareRenderer(d->_surface.get()));
    // A failed surface leaves the renderer null too, so this one check covers both steps.
    if (!d->_renderer) {
        error = fmt::format("cannot make an offscreen surface of {}x{}: {}", desc.width,
                            desc.height, SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->_renderer.get(), SDL_BLENDMODE_BLEND);
    d->_drawer = std::make_unique<FrameDrawer>(d->_renderer.get());
    d->_drawer->UseSoftwareTarget(d->_surface.get());
    Screen::SetSize(desc.width, desc.height);
    return d;
}

void OffscreenDisplay::DrawFrame() {
    _drawer->Draw();
    // Presenting makes SDL run its queued commands, so the surface holds the finished frame when
    // this returns.
    SDL_RenderPresent(_renderer.get());
}

bool OffscreenDisplay::SaveScreenshot(const std::string& file, std::string& error) {
    return SavePng(_renderer.get(), _surface->w, _surface->h, file, error);
}

SDL_Color OffscreenDisplay::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return {0, 0, 0, 0};
    // pitch counts bytes, so the row is found before the cast to 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c;
    SDL_GetRGBA(p, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace Engine
