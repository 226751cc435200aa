#pragma once
// Hit testing of the UI: which raycast-target graphic is topmost under a
// screen point. Canvases are tested from the highest sortingOrder down (the
// later enabled first on a tie), each tree in reverse drawing order (later
// siblings and children above earlier ones). Inactive objects, disabled
// graphics and subtrees under a group that does not block raycasts are
// skipped, and so are points outside a RectMask for everything below it.
// Used by UIInput (buttons, drags) and by game code that must not act on
// presses over the UI. Works headless.

#include "engine/math/Vector.h"

namespace Engine {

class Graphic;

struct UIRaycast {
    // The topmost raycast-target graphic at the screen point; null when none.
    static Graphic* Raycast(Vector2 screen);
    // True when the primary pointer (mouse or finger 0) is over a raycast target.
    static bool IsPointerOverUI();
    // The same for the touch with this finger id (false when it is not down).
    static bool IsPointerOverUI(int fingerId);
};

}  // namespace Engine
