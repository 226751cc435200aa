#pragma once
// Makes a texture from a loaded image or rendered text for the texture and
// text caches. On a software renderer the pixels are first converted to the
// target's format, so drawing them blends directly instead of converting on
// every draw, and the converted pixels stay with the texture (its user data,
// freed with it) so SoftBlitter can blit them without the geometry path.

#include <cstdint>

#include <SDL.h>

#include "engine/window/SdlPtr.h"

namespace Engine {

// Null (SDL's error set) when the texture cannot be made.
Sdl::TexturePtr UploadTexture(SDL_Renderer* renderer, SDL_Surface* surface);

// The pixels kept with a software texture (ARGB8888), or null.
SDL_Surface* SourcePixels(SDL_Texture* texture);
// A number for those pixels, unique for the run (an address may be reused).
std::uint64_t SourceId(const SDL_Surface* source);
// Whether every pixel of those pixels has full alpha (then an untinted draw
// is a plain copy, no blending).
bool SourceOpaque(const SDL_Surface* source);

}  // namespace Engine
