#pragma once
// Turns the primary pointer into button clicks and drags. On a press it
// remembers the button under the pointer (the first Button at or above the
// topmost hit) and the drag handler there (the first IDragHandler component
// at or above the hit). Moving the pressed pointer past the drag threshold
// starts a drag on that handler (begin, then drag per moved frame, end on the
// release) and cancels the button's click; otherwise the release clicks the
// button if the pointer is still over it. Connected to the current Runtime's
// input phase (after the pointer events are applied) by the first enabled
// Button or scroll view. Main thread only.

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"

namespace Engine {

class Button;
class Component;
class Runtime;

class UIInput {
public:
    // Connects to Runtime::Current() unless already connected there.
    static void Ensure();
    // The button under the screen point that would take a press; null when none.
    static Button* ButtonAt(Vector2 screen);
    // The component that would take a drag starting at the screen point; null when none.
    static Component* DragHandlerAt(Vector2 screen);
    // True while a drag is running (diagnostics and tests).
    static bool dragging();

private:
    static void Process();
};

}  // namespace Engine
