#pragma once
// Makes a texture from a loaded image or rendered text for the texture and
// text caches. On a software renderer the pixels are first converted to the
// target's format, so drawing them blends directly instead of converting
// every draw.

#include <SDL.h>

#include "engine/backend/SdlPtr.h"

namespace Engine {

// Null (SDL's error set) when the texture cannot be made.
Sdl::TexturePtr UploadTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace Engine
