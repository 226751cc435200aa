/*
 * Starts tweens by taking a tweener of the fitting kind from the manager's pool, filling it and
 * adding it to the manager, then returns a handle for further settings. Scene-object tweens share
 * two helpers that differ in tweener kind, and the channel passed to them decides which property
 * moves. Setup comes before Add, so the manager receives a filled tween. The start value is not
 * read here but in the tweener's Startup. Control calls such as Kill go straight to the manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
// Runs `tween` from the next tick, stopping with `target` when there is one.
TweenHandle Run(TweenManager& manager, Tween& tween, const Object* target) {
    manager.Add(tween);
    TweenHandle h{&tween};
    // Value tweens pass null here and stay without a target until the caller sets one through the
    // returned handle.
    if (target) h.SetTarget(target);
    return h;
}

TweenHandle StartTarget(Transform& t, TweenChannel channel, Vector3 to, float duration) {
    TweenManager& manager = TweenManager::Get();
    TargetTweener& tween = manager.Take<TargetTweener>();
    tween.Setup(t, channel, to, duration);
    return Run(manager, tween, &t);
}

TweenHandle StartPath(Transform& t, TweenChannel channel, std::span<const Vector3> points,
                      float duration) {
    TweenManager& manager = TweenManager::Get();
    PathTweener& tween = manager.Take<PathTweener>();
    tween.Setup(t, channel, points.data(), points.size(), duration);
    return Run(manager, tween, &t);
}
}  // namespace

TweenHandle Tweens::To(InlineFunction<float()> get, InlineFunction<void(float)> set, float to,
                       float duration) {
    TweenManager& manager = TweenManager::Get();
    ValueTweener& tween = manager.Take<ValueTweener>();
    tween.Setup(std::move(get), std::move(set), to, duration);
    return Run(manager, tween, nullptr);
}

TweenHandle Tweens::Value(float from, float to, float duration, InlineFunction<void(float)> set) {
    TweenManager& manager = TweenManager::Get();
    ValueTweener& tween = manager.Take<ValueTweener>();
    // The getter is empty because SetFrom supplies the start, and Startup then skips its read.
    // Going from 2 to 6, eased progress 0.25 hands the setter 2 + 4 * 0.25 = 3.
    tween.Setup(nullptr, std::move(set), to, duration);
    tween.SetFrom(from);
    return Run(manager, tween, nullptr);
}

TweenHandle Tweens::Move(Transform& t, Vector3 to, float duration) {
    return StartTarget(t, TweenChannel::Position, to, duration);
}

TweenHandle Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    return StartTarget(t, TweenChannel::LocalPosition, to, duration);
}

// The angles are plain numbers, so going from 350 to 10 turns back through 340 degrees instead of
// forward through 20.
TweenHandle Tweens::LocalRotate(Transform& t, Vector3 euler, float duration) {
    return StartTarget(t, TweenChannel::LocalEuler, euler, duration);
}

TweenHandle Tweens::Scale(Transform& t, Vector3 to, float duration) {
    return StartTarget(t, TweenChannel::LocalScale, to, duration);
}

TweenHandle Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}

TweenHandle Tweens::AnchorPos(RectTransform& rt, Vector2 to, float duration) {
    return StartTarget(rt, TweenChannel::AnchorPos, Vector3(to), duration);
}

TweenHandle Tweens::AnchorPosX(RectTransform& rt, float to, float duration) {
    return StartTarget(rt, TweenChannel::AnchorPosX, {to, 0, 0}, duration);
}

// The goal sits in x although it moves the y axis, because the single-axis channels read only the
// x of the value. Placed in y, it would leave a goal of 0.
TweenHandle Tweens::AnchorPosY(RectTransform& rt, float to, float duration) {
    return StartTarget(rt, TweenChannel::AnchorPosY, {to, 0, 0}, duration);
}

// The graphic itself is the target, not its transform, so the fade stops when that component is
// destroyed.
TweenHandle Tweens::Fade(Graphic& g, float to, float duration) {
    TweenManager& manager = TweenManager::Get();
    TargetTweener& tween = manager.Take<TargetTweener>();
    tween.Setup(g, to, duration);
    return Run(manager, tween, &g);
}

TweenHandle Tweens::Fade(CanvasGroup& g, float to, float duration) {
    TweenManager& manager = TweenManager::Get();
    TargetTweener& tween = manager.Take<TargetTweener>();
    tween.Setup(g, to, duration);
    return Run(manager, tween, &g);
}

TweenHandle Tweens::Path(Transform& t, std::span<const Vector3> points, float duration) {
    return StartPath(t, TweenChannel::Position, points, duration);
}

TweenHandle Tweens::LocalPath(Transform& t, std::span<const Vector3> points, float duration) {
    return StartPath(t, TweenChannel::LocalPosition, points, duration);
}

TweenHandle Tweens::AnchorPath(RectTransform& rt, std::span<const Vector3> points, float duration) {
    return StartPath(rt, TweenChannel::AnchorPos, points, duration);
}

SequenceHandle Tweens::Sequence() {
    TweenManager& manager = TweenManager::Get();
    // The type needs its namespace because inside this function the bare name Sequence finds the
    // member function. The sequence is added while still empty, which leaves the caller the time
    // until the next tweens phase to append steps.
    Engine::Sequence& seq = manager.Take<Engine::Sequence>();
    manager.Add(seq);
    return SequenceHandle{&seq};
}

int Tweens::Kill(const Object& target, bool complete) {
    return TweenManager::Get().Kill(target, complete);
}

int Tweens::KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}

bool Tweens::IsTweening(const Object& target) {
    return TweenManager::Get().IsTweening(target);
}

int Tweens::ActiveCount() {
    return TweenManager::Get().ActiveCount();
}

}  // namespace Engine
