#pragma once
// The tween library's entry points: factories that start a tween on a value
// or on a scene object (which becomes its target), a sequence builder, and
// control by target. Every tween starts on the next tweens phase of the
// frame, from the value the property has then, with the OutQuad ease unless
// set otherwise (SetEase); sequences are linear by default.
//
//   Tweens::AnchorPosY(rt, -50, 1).SetEase(Ease::Linear);
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::Fade(image, 0.5f, 1 / 6.0f)).AppendInterval(2 / 3.0f)
//      .Append(Tweens::Fade(image, 0, 2 / 3.0f));
//   seq.OnComplete([&] { ... });
//   Tweens::Kill(rt, /*complete=*/true);
//
// The target is held by a handle: when it is destroyed, the tween stops
// quietly. Value tweens have no target of their own: give them the owner of
// what their setter touches with SetTarget, so they stop with it. Tweens come
// from pools: once they have grown to the busiest moment, starting one (with
// callbacks of small captures) allocates nothing. Main thread only.

#include <span>

#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;

struct Tweens {
    // A float read by `get` when it starts, moved to `to` through `set`.
    // Captures up to 80 bytes are kept without allocating.
    static TweenHandle To(InlineFunction<float()> get, InlineFunction<void(float)> set, float to,
                          float duration);
    // A float from `from` to `to`, handed to `set` on every update.
    static TweenHandle Value(float from, float to, float duration, InlineFunction<void(float)> set);

    // World position, local position, local Euler angles (no wrapping: 0 to
    // 360 is one full turn), local scale.
    static TweenHandle Move(Transform& t, Vector3 to, float duration);
    static TweenHandle LocalMove(Transform& t, Vector3 to, float duration);
    static TweenHandle LocalRotate(Transform& t, Vector3 euler, float duration);
    static TweenHandle Scale(Transform& t, Vector3 to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration);

    // Anchored position of a UI element: both axes, or x or y alone.
    static TweenHandle AnchorPos(RectTransform& rt, Vector2 to, float duration);
    static TweenHandle AnchorPosX(RectTransform& rt, float to, float duration);
    static TweenHandle AnchorPosY(RectTransform& rt, float to, float duration);

    // Alpha of an image or text's colour, or of a transparency group.
    static TweenHandle Fade(Graphic& g, float to, float duration);
    static TweenHandle Fade(CanvasGroup& g, float to, float duration);

    // From where it stands through `points` joined by straight segments, at
    // an even speed: world position, local position, or anchored position
    // (x and y of the points) of a UI element.
    static TweenHandle Path(Transform& t, std::span<const Vector3> points, float duration);
    static TweenHandle LocalPath(Transform& t, std::span<const Vector3> points, float duration);
    static TweenHandle AnchorPath(RectTransform& rt, std::span<const Vector3> points,
                                  float duration);

    // An empty sequence, started on the next tweens phase.
    static SequenceHandle Sequence();

    // Stops every running tween that animates `target` (a sequence counts when
    // one of its tweens does; a GameObject covers the tweens of its components,
    // its transform's among them); with `complete` they first jump to their end.
    // Returns how many were stopped.
    static int Kill(const Object& target, bool complete = false);
    static int Complete(const Object& target) { return Kill(target, true); }
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    // Running stand-alone tweens and sequences.
    static int ActiveCount();
};

}  // namespace Engine
