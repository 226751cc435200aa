/*
 * Feeds the tweens that move a value, an object's property or a position along a path. Setup
 * records the goal, the duration and, for the object kinds, a channel that later picks which
 * property is read and written. Startup runs when the delay is over and captures where the object
 * is at that moment, so the motion begins from there and not from where it was at creation. From
 * then on the eased progress is turned into a value between start and goal and written to the
 * object.
 */
#include "engine/tween/Tweeners.h"

#include <algorithm>

#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// --- value ---

void ValueTweener::Setup(Getter get, Setter set, float to, float duration) {
    _get = std::move(get);
    _set = std::move(set);
    _to = to;
    SetDuration(duration);
}

void ValueTweener::Clear() {
    // Destroys the captures now, so that a tween waiting in its pool keeps nothing of its last
    // user alive.
    _get.Reset();
    _set.Reset();
    _from = _to = 0;
    _hasFrom = false;
}

// --- property of an object ---

void TargetTweener::Setup(Transform& t, TweenChannel channel, Vector3 to, float duration) {
    // The channel decides which member of _object is used later, so the two must be set together.
    _variant = static_cast<std::uint8_t>(channel);
    _object.transform = &t;
    _to = to;
    SetDuration(duration);
}

void TargetTweener::Setup(Graphic& g, float to, float duration) {
    _variant = static_cast<std::uint8_t>(TweenChannel::GraphicAlpha);
    _object.graphic = &g;
    // Single-float channels travel in x; y and z stay 0 and are ignored by Write.
    _to = {to, 0, 0};
    SetDuration(duration);
}

void TargetTweener::Setup(CanvasGroup& g, float to, float duration) {
    _variant = static_cast<std::uint8_t>(TweenChannel::GroupAlpha);
    _object.group = &g;
    _to = {to, 0, 0};
    SetDuration(duration);
}

// The pointers are safe to use: a tween checks its target's handle before
// every update and stops once the target is gone.
Vector3 TargetTweener::Read() const {
    switch (Channel()) {
        case TweenChannel::Position:
            return _object.transform->position();
        case TweenChannel::LocalPosition:
            return _object.transform->localPosition();
        case TweenChannel::LocalEuler:
            return _object.transform->localEulerAngles();
        case TweenChannel::LocalScale:
            return _object.transform->localScale();
        case TweenChannel::AnchorPos:
            // The cast is unchecked: the AnchorPos channels require that Setup was given a
            // RectTransform.
            return Vector3(static_cast<RectTransform*>(_object.transform)->anchoredPosition());
        case TweenChannel::AnchorPosX:
            return {static_cast<RectTransform*>(_object.transform)->anchoredPosition().x, 0, 0};
        case TweenChannel::AnchorPosY:
            return {static_cast<RectTransform*>(_object.transform)->anchoredPosition().y, 0, 0};
        case TweenChannel::GraphicAlpha:
            return {_object.graphic->color.a, 0, 0};
        case TweenChannel::GroupAlpha:
            return {_object.group->alpha, 0, 0};
    }
    return {};
}

void TargetTweener::Write(Vector3 v) const {
    switch (Channel()) {
        case TweenChannel::Position:
            _object.transform->SetPosition(v);
            return;
        case TweenChannel::LocalPosition:
            _object.transform->SetLocalPosition(v);
            return;
        case TweenChannel::LocalEuler:
            _object.transform->SetLocalEulerAngles(v);
            return;
        case TweenChannel::LocalScale:
            _object.transform->SetLocalScale(v);
            return;
        case TweenChannel::AnchorPos:
            static_cast<RectTransform*>(_object.transform)->SetAnchoredPosition(v.xy());
            return;
        case TweenChannel::AnchorPosX: {
            auto* rt = static_cast<RectTransform*>(_object.transform);
            // The other axis is read afresh on each write, so a tween of AnchorPosY can run on the
            // same object at the same time.
            rt->SetAnchoredPosition({v.x, rt->anchoredPosition().y});
            return;
        }
        case TweenChannel::AnchorPosY: {
            auto* rt = static_cast<RectTransform*>(_object.transform);
            // The new y arrives in v.x, where Read put it.
            rt->SetAnchoredPosition({rt->anchoredPosition().x, v.x});
            return;
        }
        case TweenChannel::GraphicAlpha:
            _object.graphic->color.a = v.x;
            return;
        case TweenChannel::GroupAlpha:
            _object.group->alpha = v.x;
            return;
    }
}

void TargetTweener::Startup() {
    _from = Read();
    _parent = nullptr;  // the ends are mapped again from this start
}

// Interpolates by the shape of the channel: an alpha going from 0.2 to 1 shows 0.6 at t = 0.5.
void TargetTweener::ShowOther(float t) {
    switch (Channel()) {
        case TweenChannel::AnchorPos:  // two axes: as a 2D move, z untouched
            Write(Vector3(Lerp(_from.xy(), _to.xy(), t)));
            return;
        case TweenChannel::AnchorPosX:
        case TweenChannel::AnchorPosY:
        case TweenChannel::GraphicAlpha:
        case TweenChannel::GroupAlpha:  // one float
            Write({Lerp(_from.x, _to.x, t), 0, 0});
            return;
        default:
            Write(Lerp(_from, _to, t));
    }
}

// --- path ---

void PathTweener::Setup(Transform& t, TweenChannel channel, const Vector3* points,
                        std::size_t count, float duration) {
    _variant = static_cast<std::uint8_t>(channel);
    _transform = &t;
    _points.reserve(count + 1);  // room for the start point, added when it starts
    // The points are copied, so the caller's array may go once Setup returns.
    _points.assign(points, points + count);
    SetDuration(duration);
}

void PathTweener::Clear() {
    _transform = nullptr;
    // Clearing keeps the vectors' storage for the next path that reuses this tween.
    _points.clear();
    _lengths.clear();
}

// Any channel other than AnchorPos and LocalPosition counts as Position, here and in Write.
Vector3 PathTweener::Read() const {
    if (Channel() == TweenChannel::AnchorPos)
        return Vector3(static_cast<RectTransform*>(_transform)->anchoredPosition());
    if (Channel() == TweenChannel::LocalPosition) return _transform->localPosition();
    return _transform->position();
}

void PathTweener::Write(Vector3 v) const {
    if (Channel() == TweenChannel::AnchorPos)
        static_cast<RectTransform*>(_transform)->SetAnchoredPosition(v.xy());
    else if (Channel() == TweenChannel::LocalPosition)
        _transform->SetLocalPosition(v);
    else
        _transform->SetPosition(v);
}

void PathTweener::Startup() {
    // Must run once per Setup: a second run would put another start point in front.
    _points.insert(_points.begin(), Read());
    // Entry i becomes the distance along the path from the start to point i: (0,0), (3,4), (3,10)
    // give 0, 5, 11.
    _lengths.assign(_points.size(), 0);
    for (std::size_t i = 1; i < _points.size(); ++i)
        _lengths[i] = _lengths[i - 1] + Vector3::Distance(_points[i - 1], _points[i]);
}

// Progress is measured in distance, not in points, so long and short segments are crossed at the
// same speed for a linear ease. Needs the lengths built by Startup.
void PathTweener::Apply(float t, double) {
    if (_points.empty()) return;
    float total = _lengths.back();
    // A total of 0 also covers a path with only its start point, where the search below would read
    // past the end. An ease that overshoots 1 stays on the last point.
    if (total <= 0 || t >= 1) {
        Write(_points.back());
        return;
    }
    // The clamp holds an ease that dips below 0 at the start point.
    float d = std::clamp(t, 0.0f, 1.0f) * total;
    // Few points (the coin rain uses ten): a linear search is the fastest.
    std::size_t i = 1;
    while (i + 1 < _points.size() && _lengths[i] < d) ++i;
    // Here i ends the first segment that reaches d. With lengths 0, 5, 11 and t = 0.75, d is 8.25
    // and i is 2; f = 3.25 / 6, about 0.54, which gives (3, 7.25).
    float segment = _lengths[i] - _lengths[i - 1];
    // Repeated points make a segment of length 0; taking its end avoids dividing by zero.
    float f = segment > 0 ? (d - _lengths[i - 1]) / segment : 1;
    Write(Lerp(_points[i - 1], _points[i], f));
}

}  // namespace Engine
