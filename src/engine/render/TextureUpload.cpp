#include "engine/render/TextureUpload.h"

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

// Whether every pixel of a 32-bit ARGB surface has full alpha.
bool AllOpaque(const SDL_Surface* s) {
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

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
    // The number for the pixels, and in its lowest bit whether they are opaque.
    const std::uint64_t id = (s_nextSourceId++ << 1) | (AllOpaque(converted.get()) ? 1u : 0u);
    converted->userdata = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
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

bool SourceOpaque(const SDL_Surface* source) {
    return (SourceId(source) & 1u) != 0;
}

}  // namespace Engine
