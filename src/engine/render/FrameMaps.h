#pragma once
// What the frame drawer's passes share: the maps from world, screen and
// object space to target pixels, and colour bytes. Internal to the drawer.

#include "engine/object/Transform.h"
#include "engine/render/Painter.h"

namespace Engine {

class Camera;

// Canvas units per sprite pixel at 100 pixels per unit (as Image's native size).
constexpr float kReferencePixelsPerUnit = 100;

// World -> target pixels for a camera (y flips: the target's origin is top-left).
PixelMap CameraView(const Camera& cam);

// Screen pixels (y up) -> target pixels: an overlay canvas.
PixelMap OverlayView();

inline PixelMap Compose(const PixelMap& o, const Transform::Affine& i) {
    return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
            o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

// ToSdl, without rounding for the usual untinted white.
inline SDL_Color Bytes(Color c) {
    if (c == Color{}) return {255, 255, 255, 255};
    return ToSdl(c);
}

}  // namespace Engine
