#pragma once
// A scroll view: the `content` rect (a child of the viewport) follows a
// dragging pointer inside the `viewport` rect (this object's rect when none
// is set), along the enabled axes. Released, it glides on with its last
// velocity, slowing by decelerationRate per second (inertia); pulled past an
// end it stretches with resistance and springs back within about
// `elasticity` seconds (Elastic), or stops at the ends (Clamped). Content
// smaller than the viewport rests at its top (vertical) or left (horizontal)
// edge. Time is unscaled: views scroll while the game is paused.
//
// Put an Image (a raycast target, any colour or alpha) on the viewport so
// that presses between the cells start drags too, and a RectMask on it to
// clip the cells. Every change of the content position raises
// onValueChanged with normalizedPosition (after the move).
//
// Template fields: "content", "viewport" (paths), "horizontal", "vertical",
// "movementType" (Unrestricted | Elastic | Clamped), "elasticity",
// "inertia", "decelerationRate".

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"
#include "engine/ui/IDragHandler.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component, public IDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity kept after one second
    Signal<Vector2> onValueChanged;

    // The viewport rect transform in use (the set one, else this object's).
    RectTransform* viewRect() const;
    // Content units per second along each axis (while gliding or dragged).
    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool dragging() const { return _dragging; }

    // 0..1 per axis: x 0 at the content's left end, y 1 at its top end (the rest position).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Puts the content at this anchored position at once (stopping any
    // glide), kept within the ends unless Unrestricted; raises onValueChanged.
    void MoveContentTo(Vector2 anchoredPosition);
    // `anchoredPosition` moved within the ends as MoveContentTo would keep it.
    Vector2 ClampedPosition(Vector2 anchoredPosition) const;
    // Content bounds in the viewport's local space (for layouts that place cells).
    Rect ContentBounds() const;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // How far the content must move (viewport units) to sit within the ends
    // after moving by `delta`; zero when it does.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchoredPosition);
    bool LocalPointer(const PointerEventData& data, Vector2& local) const;

    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _velocity;
    Vector2 _prevPosition;
};

}  // namespace Engine
