#pragma once
// Batches textured and plain triangles for one SDL renderer: quads and fans
// given in an element's local space, mapped to target pixels by a PixelMap,
// tinted by a colour. Consecutive shapes with the same texture go out in one
// SDL_RenderGeometry call; Flush sends what is pending (the frame drawer calls
// it before anything else touches the renderer).

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/ImageGeometry.h"
#include "engine/window/SdlPtr.h"

namespace Engine {

// Affine map of local points to target pixels (origin top-left, y down):
// x' = a*x + c*y + tx; y' = b*x + d*y + ty.
struct PixelMap {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    SDL_FPoint Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Pixels per local unit (geometric mean of the two axes).
    float Scale() const;
    // True when local axes map to pixel axes without rotation or shear.
    bool AxisAligned() const { return b == 0 && c == 0; }
};

class SoftBlitter;

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Shapes go straight to this blitter (software targets) when it takes
    // their texture; null (the default) sends everything through the renderer.
    void SetSoftBlitter(SoftBlitter* blitter) { _soft = blitter; }

    // Fills the whole target with `color` (no blending). A soft blitter
    // defers it, and skips it when an opaque picture covers the target first.
    void Clear(SDL_Color color);
    // The local rect `r` (y up) drawn with `uv`; `texture` null paints the colour.
    void Quad(SDL_Texture* texture, const PixelMap& map, Rect r, UvRect uv, SDL_Color color);
    // A convex polygon as a fan from points[0]; uv per point.
    void Fan(SDL_Texture* texture, const PixelMap& map, const Vector2* points, const Vector2* uvs,
             int count, SDL_Color color);
    void Flush();
    // SDL_RenderGeometry calls and direct soft draws made so far.
    int drawCalls() const { return _calls; }

private:
    void Use(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    SoftBlitter* _soft = nullptr;
    SDL_Texture* _texture = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _calls = 0;
};

// 0..1 channels to SDL bytes (clamped).
SDL_Color ToSdl(Color c);

}  // namespace Engine
