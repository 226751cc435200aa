#pragma once
// A rectangular clip for a UI subtree: everything drawn below this object
// (its own graphics and its descendants) is cut to this object's rect on the
// screen, and presses outside the rect do not reach that subtree. Nested
// masks intersect. A rotated rect clips to its screen bounding box. Read by
// the frame drawer and the UI hit test; no fields of its own ("RectMask").

#include "engine/object/Component.h"

namespace Engine {

class RectMask : public Component {
protected:
    bool ReceivesFrameHooks() const override { return false; }
};

}  // namespace Engine
