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

std::uint64_t s_nextSourceId = 1;

}  // namespace

Sdl::TexturePtr UploadTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    const Uint32 target = SoftwareTargetFormat(renderer);
    if (target == 0) return Sdl::TexturePtr{SDL_CreateTextureFromSurface(renderer, surface)};
    Sdl::SurfacePtr converted{SDL_ConvertSurfaceFormat(surface, target, 0)};
    if (!converted) return nullptr;
    Sdl::TexturePtr texture{SDL_CreateTextureFromSurface(renderer, converted.get())};
    if (!texture) return nullptr;
    // Kept for copying (SoftBlitter scales from it), never blended itself.
    SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_NONE);
    converted->userdata = reinterpret_cast<void*>(static_cast<std::uintptr_t>(s_nextSourceId++));
    SDL_SetTextureUserData(texture.get(), converted.release());
    return texture;
}

SDL_Surface* SourcePixels(SDL_Texture* texture) {
    return texture ? static_cast<SDL_Surface*>(SDL_GetTextureUserData(texture)) : nullptr;
}

std::uint64_t SourceId(const SDL_Surface* source) {
    return source ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(source->userdata))
                  : 0;
}

}  // namespace Engine
