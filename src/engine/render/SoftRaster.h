#pragma once
// Draws plain fills and textured triangles straight into a 32-bit ARGB target
// surface: solid or translucent rect fills, and triangles with an affine
// texture map (nearest texel), a tint and straight alpha blending, all kept
// inside a clip rect. A pixel is drawn when its centre lies in the shape
// (left and top edges in, right and bottom out), so shapes sharing an edge
// cover each pixel once. Used by SoftBlitter for the offscreen display in
// place of SDL's software geometry path, which is far slower.

#include <SDL.h>

namespace Engine {

// A corner of a triangle: target pixels, and texture coordinates (0..1).
struct RasterVertex {
    float x, y, u, v;
};

class SoftRaster {
public:
    explicit SoftRaster(SDL_Surface* target);

    // Where drawing lands (null: the whole target); kept inside the target.
    void SetClip(const SDL_Rect* clip);
    // Whether the clip rect is the whole target.
    bool ClipsNothing() const {
        return _clip.x == 0 && _clip.y == 0 && _clip.w == _target->w && _clip.h == _target->h;
    }
    // The pixels whose centres lie in [x0, x1) x [y0, y1), blended with `color`.
    void FillRect(float x0, float y0, float x1, float y1, SDL_Color color);
    // A triangle of `source` (ARGB8888) tinted by `color`; `source` null
    // paints the colour alone.
    void Triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                  const SDL_Surface* source, SDL_Color color);
    // The `part` of `source` (ARGB8888) where it lies when the source's
    // top-left is at pixel (x, y), tinted by `color`; `copy` (untinted only)
    // replaces the pixels instead of blending.
    void Blit(const SDL_Surface* source, const SDL_Rect& part, int x, int y, SDL_Color color,
              bool copy);

private:
    SDL_Surface* _target;
    SDL_Rect _clip;
};

}  // namespace Engine
