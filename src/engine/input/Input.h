#pragma once
// Pointer and touch state as game code reads it, Unity-style: the primary
// pointer (mouse button 0 = finger 0) pressed / released this frame / held,
// its position, and the touches with their phases. Screen coordinates are
// pixels with the origin at the bottom-left corner, y up (backends convert).
//
// Events are queued by a backend or the test driver at any time and applied
// in the input phase of the next frame, in order; a press and a release
// queued for the same frame both show (pressed and released that frame).
// Main thread only.

#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Button 0 is the primary pointer; other buttons are never pressed here.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // Last known position of the primary pointer (z is 0).
    static Vector3 mousePosition();

    static int touchCount();
    // Touch `index` of this frame (0 <= index < touchCount()); a default Touch otherwise.
    static Touch GetTouch(int index);

    // Presses and releases of the primary pointer applied since Reset, and
    // where the last ones were (diagnostics and the driver's state dump).
    static int pressCount();
    static int releaseCount();
    static Vector2 lastPressPosition();
    static Vector2 lastReleasePosition();

    // --- fed by a backend or the script ---
    static void QueuePointerDown(Vector2 screen, int finger = 0);
    static void QueuePointerMove(Vector2 screen, int finger = 0);
    static void QueuePointerUp(Vector2 screen, int finger = 0);

    // Called by the Runtime's input phase.
    static void ApplyQueued();
    // Forget every touch and queued event (a new Runtime does this).
    static void Reset();
};

}  // namespace Engine
