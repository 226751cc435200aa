#pragma once
// The shapes an Image is drawn as, worked out from its rect and its sprite
// without drawing anything: the nine parts of a sliced image, the rect a
// preserved aspect leaves, the part a linear fill shows, the fan of a radial
// fill, and a sprite's texture coordinates. Rects are local (y up); texture
// coordinates grow downwards (v0 is the top). Pure functions of their
// arguments, used by the frame drawer.

#include <array>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

// Texture coordinates of a local rect's corners: (u0, v0) at its top-left.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool operator==(const UvRect&) const = default;
};

// One quad of an image: where it goes (local rect) and what it shows.
struct ImageQuad {
    Rect rect;
    UvRect uv;
    bool operator==(const ImageQuad&) const = default;
};

// A sliced image over `r`: the sprite (texture coordinates `uv`, pixel rect
// `pixels`) cut by its borders (pixels: left, bottom, right, top) into nine
// quads, bottom row first, each row left to right. Corners keep their size
// (borders in canvas units, a sprite pixel being 100 / pixelsPerUnit of
// them; 100 when pixelsPerUnit is not positive); borders wider or taller
// than the rect shrink together, as the rect does.
std::array<ImageQuad, 9> SlicedQuads(Rect r, UvRect uv, Rect pixels, const float (&border)[4],
                                     float pixelsPerUnit);

// The largest rect of the sprite's aspect (its pixel rect's width over
// height) centred in `r`; `r` itself when the pixel rect is empty.
Rect PreserveAspect(Rect r, Rect pixels);

// A linear fill of `amount` (0 to 1): the left part (horizontal) or the
// bottom part (vertical) of the rect and of its texture coordinates.
void FillHorizontal(Rect& r, UvRect& uv, float amount);
void FillVertical(Rect& r, UvRect& uv, float amount);

// A radial fill of `amount` (0 to 1, of a turn clockwise from the top) as a
// fan: `points` gets the rect's centre then points along its edge (65 even
// steps plus the corners the fill passes), `uvs` their texture coordinates.
void RadialFan(Rect r, UvRect uv, float amount, std::vector<Vector2>& points,
               std::vector<Vector2>& uvs);

// The point where a ray from the centre at `angle` (radians, 0 up,
// clockwise) leaves `r`.
Vector2 RayToEdge(Rect r, float angle);

// Texture coordinates of a sprite's pixel rect in a texture of tw x th
// pixels (both positive); an empty rect stands for the whole texture.
UvRect TextureUv(Rect pixels, int tw, int th);

}  // namespace Engine
