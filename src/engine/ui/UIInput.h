#pragma once
// Turns the primary pointer into button clicks: on a press it remembers the
// button under the pointer (the first Button at or above the topmost hit),
// on the release it clicks that button if the pointer is still over it.
// Connected to the current Runtime's input phase (after the pointer events
// are applied) by the first enabled Button. Main thread only.

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"

namespace Engine {

class Button;
class Runtime;

class UIInput {
public:
    // Connects to Runtime::Current() unless already connected there.
    static void Ensure();
    // The button under the screen point that would take a press; null when none.
    static Button* ButtonAt(Vector2 screen);

private:
    static void Process();
};

}  // namespace Engine
