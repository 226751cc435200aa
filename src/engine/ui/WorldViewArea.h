#pragma once
// Marks the UI rectangle where the world is meant to be seen between the
// panels around it (the space a HUD leaves free). A world camera's fitter
// reads it to frame its content there. The latest enabled one is current;
// when it is disabled the one enabled before it is current again.
// Main thread only.

#include <optional>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace Engine {

class WorldViewArea : public Component {
public:
    // The current area; null when none is enabled.
    static WorldViewArea* Current();
    // This area on the screen in pixels, origin bottom-left; none when it is
    // not under a canvas.
    std::optional<Rect> screenRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameHooks() const override { return false; }
};

}  // namespace Engine
