#include "engine/backend/TextureUpload.h"

namespace Engine {

namespace {

// The pixel format a software renderer draws into; 0 for other renderers.
Uint32 SoftwareTargetFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
    if ((info.flags & SDL_RENDERER_SOFTWARE) == 0) return 0;
    // Our offscreen surface and the usual window surfaces are 32-bit ARGB.
    return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

Sdl::TexturePtr UploadTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    const Uint32 target = SoftwareTargetFormat(renderer);
    if (target != 0 && surface->format->format != target) {
        if (Sdl::SurfacePtr converted{SDL_ConvertSurfaceFormat(surface, target, 0)})
            return Sdl::TexturePtr{SDL_CreateTextureFromSurface(renderer, converted.get())};
    }
    return Sdl::TexturePtr{SDL_CreateTextureFromSurface(renderer, surface)};
}

}  // namespace Engine
