#pragma once
// Implemented by UI components that follow a pressed pointer (scroll views,
// sliders that scrub): UIInput finds the first such component on the topmost
// hit graphic or above it when the press starts. Once the pointer has moved
// kDragThreshold screen pixels it calls OnBeginDrag, then OnDrag in every
// frame the pointer moves, then OnEndDrag on the release; a drag cancels the
// click of a button under the press. Positions are screen pixels (y up).

#include "engine/math/Vector.h"

namespace Engine {

class Camera;

struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // moved since the last event of this drag
    Vector2 pressPosition;  // where the press started
    // Camera of the canvas the press hit (null for an overlay canvas), for
    // RectTransformUtility conversions.
    const Camera* camera = nullptr;
};

class IDragHandler {
public:
    // Screen pixels a pressed pointer must travel before a drag begins.
    static constexpr float kDragThreshold = 10;

    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace Engine
