#pragma once
// The offscreen display: the frame drawn by SDL's software renderer into a
// surface of a fixed size, no video device needed. Drawing is deterministic,
// so the same scene gives the same PNG byte for byte. Made by CreateDisplay.

#include "engine/window/Display.h"

namespace Engine {

class OffscreenDisplay : public Display {
public:
    static std::unique_ptr<OffscreenDisplay> Create(const DisplayDesc& desc, std::string& error);
    // The drawer's textures belong to the renderer: they go first.
    ~OffscreenDisplay() override { _drawer.reset(); }

    void DrawFrame() override;
    bool SaveScreenshot(const std::string& file, std::string& error) override;
    int pixelWidth() const override { return _surface->w; }
    int pixelHeight() const override { return _surface->h; }
    // The drawn pixels (ARGB8888), for tests that read colours.
    const SDL_Surface& surface() const { return *_surface; }
    // Colour of a pixel (x right, y down from the top-left corner).
    SDL_Color PixelAt(int x, int y) const;

private:
    OffscreenDisplay() = default;
    Sdl::SurfacePtr _surface;
    Sdl::RendererPtr _renderer;
};

}  // namespace Engine
