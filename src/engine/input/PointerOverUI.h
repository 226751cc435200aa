#pragma once
// Seam between the input state and the UI library: the UI installs a hit
// test ("is this screen point over a raycast-target UI element?") and game
// code asks IsPointerOverUI(). Without a hit test installed nothing is over UI.
// Main thread only.

#include <functional>

#include "engine/math/Vector.h"

namespace Engine {

class PointerOverUI {
public:
    using HitTest = std::function<bool(Vector2 screen)>;
    // Replaces the hit test (an empty function removes it).
    static void SetHitTest(HitTest test);
    // Whether `screen` is over a UI element.
    static bool IsPointOverUI(Vector2 screen);
};

// Whether the primary pointer is over a UI element now.
bool IsPointerOverUI();
// Whether the touch with this finger id is over a UI element (false when no such touch).
bool IsPointerOverUI(int fingerId);

}  // namespace Engine
