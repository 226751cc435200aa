#pragma once
// The pixel loops under SoftRaster: a run of straight-alpha ARGB8888 pixels
// tinted and blended over a run of the target, and a colour blended over a
// run; four pixels at a time where the processor has SSE2. Colour is
// src * a + dst * (1 - a), alpha a + dst_a * (1 - a), rounded to the nearest.

#include <SDL.h>

namespace Engine {

// `src` tinted by `tint` (each channel times tint / 255) over `dst`, n pixels.
void BlendSpan(Uint32* dst, const Uint32* src, int n, SDL_Color tint);
// `color` over `dst`, n pixels.
void FillSpan(Uint32* dst, int n, SDL_Color color);

}  // namespace Engine
