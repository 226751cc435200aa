#pragma once
// Where a UI element or a tappable scene object lies on the screen, in
// pixels, so tests and tools can check a layout without drawing it.
// Main thread only; the values hold for the current frame's transforms.

#include <optional>

#include "engine/math/Vector.h"
#include "engine/runtime/Signal.h"

namespace Engine {

class GameObject;
class RectTransform;

struct ScreenRect {
    // A UI element's rect through its root canvas's camera (origin
    // bottom-left); none when it is not under a canvas.
    static std::optional<Rect> OfRect(const RectTransform& rect);
    // The bounds of the object's first enabled 2D collider through the main
    // camera (origin bottom-left); none without a collider or a camera.
    static std::optional<Rect> OfCollider(const GameObject& object);
    // The UI rect of a UI element, else the collider's.
    static std::optional<Rect> Of(const GameObject& object);
    // The same rect with the origin at the top-left, y down (as images are).
    static Rect TopLeft(Rect bottomLeft);
    // While connected, the state dump gives every object that has a rect a
    // "screenRect": [x, y, w, h] in pixels, origin top-left.
    static Connection AddToStateDump();
};

}  // namespace Engine
