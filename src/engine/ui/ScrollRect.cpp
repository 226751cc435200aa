/*
 * Moves a content rect inside a viewport by dragging, gliding, springing and direct calls. The
 * drag handlers set the position from where the drag began, while LateUpdate measures the velocity
 * during a drag and spends it after release. CalculateOffset gives the correction that brings the
 * content back within its ends, and both paths use it. Position writes go through
 * SetContentPosition, which holds disabled axes still and emits onValueChanged only on a real
 * change.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/space/Canvas.h"
#include "engine/time/Time.h"
#include "engine/ui/UIInput.h"

namespace Engine {

namespace {
// Movement slower than this (units per second) has stopped.
constexpr float kRestSpeed = 1;

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Stretch shown for `over` units pulled past an end: grows ever slower, never past the view.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    // Pulling 100 past the end of a view of 500 shows 500 * (1 - 1 / 1.11), about 50.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Critically damped spring towards `target` (the usual smooth-damp integration).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates e^-x with a polynomial whose result stays between 0 and 1 however long the
    // frame is.
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().rectTransform();
}

void ScrollRect::OnEnable() {
    UIInput::Ensure();
    // Seeds the position so that movement made while disabled is not measured as drag speed.
    if (RectTransform* c = content.Get()) _prevPosition = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Rect r = c->rect();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are needed because the content may be rotated relative to the viewport.
    for (Vector2 corner :
         {r.min(), r.max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
        Vector2 p = v->InverseTransformPoint(c->TransformPoint(Vector3(corner))).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    RectTransform* v = viewRect();
    if (!v || !content) return offset;
    Rect view = v->rect();
    Rect b = ContentBounds();
    // Shifts the measured bounds instead of the content, so callers can test a position before
    // applying it.
    b.x += delta.x;
    b.y += delta.y;
    if (horizontal) {
        // Smaller content than the view rests at the left edge.
        if (b.width <= view.width || b.x > view.x)
            offset.x = view.x - b.x;
        else if (b.x + b.width < view.x + view.width)
            offset.x = view.x + view.width - (b.x + b.width);
    }
    if (vertical) {
        // In a view from 0 to 500, content from -1700 to 300 leaves a gap at the top, so offset.y
        // is 500 - 300 = 200.
        float top = b.y + b.height, viewTop = view.y + view.height;
        // Smaller content than the view rests at the top edge.
        if (b.height <= view.height || top < viewTop)
            offset.y = viewTop - top;
        else if (b.y > view.y)
            offset.y = view.y - b.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Emit(normalizedPosition());
}

Vector2 ScrollRect::ClampedPosition(Vector2 p) const {
    RectTransform* c = content.Get();
    if (!c || movementType == MovementType::Unrestricted) return p;
    return p + CalculateOffset(p - c->anchoredPosition());
}

void ScrollRect::MoveContentTo(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    _velocity = {};
    SetContentPosition(ClampedPosition(p));
    // Without this, LateUpdate would read the jump as pointer speed during a drag.
    _prevPosition = c->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* v = viewRect();
    if (!v || !content) return {0, 1};
    Rect view = v->rect();
    Rect b = ContentBounds();
    // These values stand for an axis on which the content does not exceed the view. On a larger
    // one the result can leave 0..1 while the content is stretched past an end.
    Vector2 n{0, 1};
    if (b.width > view.width) n.x = (view.x - b.x) / (b.width - view.width);
    if (b.height > view.height) n.y = (view.y - b.y) / (b.height - view.height);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* v = viewRect();
    RectTransform* c = content.Get();
    if (!v || !c) return;
    Rect view = v->rect();
    Rect b = ContentBounds();
    Vector2 p = c->anchoredPosition();
    // Content moves in its parent's units; the viewport is that parent.
    if (b.width > view.width) p.x += view.x - n.x * (b.width - view.width) - b.x;
    // Inverts normalizedPosition: the content's bottom belongs at view.y minus n.y times the
    // excess height, and its distance from the present bottom is added to the position.
    if (b.height > view.height) p.y += view.y - n.y * (b.height - view.height) - b.y;
    MoveContentTo(p);
}

// Works in the viewport's space, which stays still while the content moves, so a drag does not
// disturb its own measurement.
bool ScrollRect::LocalPointer(const PointerEventData& data, Vector2& local) const {
    RectTransform* v = viewRect();
    return v && RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, data.position,
                                                                         data.camera, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !isActiveAndEnabled() || !LocalPointer(data, _pointerStart)) return;
    _contentStart = c->anchoredPosition();
    _velocity = {};
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    Vector2 local;
    if (!_dragging || !c || !LocalPointer(data, local)) return;
    // Measured from the start of the drag, not from the last event, so the resistance does not
    // build up from event to event.
    Vector2 position = _contentStart + (local - _pointerStart);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = viewRect()->rect();
        // The position now sits exactly at the end and the offset points back inside, so
        // subtracting its damped length stretches outwards.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime;
    // A zero step would divide by zero in the velocity estimate below.
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = Get(_velocity, axis);
            // An axis past its end is sprung back instead of gliding. The speed carries over, so a
            // glide that overruns an end turns smoothly into the spring.
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                float now = Get(position, axis);
                Set(position, axis,
                    SmoothDamp(now, now + Get(offset, axis), speed, elasticity, dt));
                if (std::abs(speed) < kRestSpeed) speed = 0;
            } else if (inertia) {
                // The power of dt makes the slowing independent of the frame rate: at 0.135, a
                // speed of 1000 is 135 after one second.
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < kRestSpeed) speed = 0;
                Set(position, axis, Get(position, axis) + speed * dt);
            } else {
                speed = 0;
            }
            Set(_velocity, axis, speed);
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && inertia) {
        Vector2 now = (c->anchoredPosition() - _prevPosition) * (1 / dt);
        // Blends in a share of the newest speed, 0.2 at a dt of 0.02, which evens out jitter;
        // while the pointer is held still the velocity fades, so a late release does not fling the
        // content.
        float k = std::min(1.0f, dt * 10);
        _velocity = _velocity + (now - _velocity) * k;
    }
    _prevPosition = c->anchoredPosition();
}

}  // namespace Engine
