#include "engine/tween/Tweens.h"

#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
template <class T, class... Args>
TweenHandle Start(const Object* target, Args&&... args) {
    auto tween = std::make_shared<T>(std::forward<Args>(args)...);
    TweenManager::Get().Add(tween);
    TweenHandle h{std::weak_ptr<Tween>(tween)};
    if (target) h.SetTarget(target);
    return h;
}

template <class V>
TweenHandle StartProperty(const Object* target, std::function<V()> get, std::function<void(V)> set,
                          V to, float duration) {
    return Start<PropertyTweener<V>>(target, std::move(get), std::move(set), to, duration);
}
}  // namespace

TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
    return StartProperty<float>(nullptr, std::move(get), std::move(set), to, duration);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> set) {
    auto tween = std::make_shared<PropertyTweener<float>>(nullptr, std::move(set), to, duration);
    tween->SetFrom(from);
    TweenManager::Get().Add(tween);
    return TweenHandle{std::weak_ptr<Tween>(tween)};
}

// The pointers captured below are safe: a tween checks its target's handle
// before every update and stops once the target is gone.

TweenHandle Tweens::Move(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return StartProperty<Vector3>(
        p, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration);
}

TweenHandle Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return StartProperty<Vector3>(
        p, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to,
        duration);
}

TweenHandle Tweens::LocalRotate(Transform& t, Vector3 euler, float duration) {
    Transform* p = &t;
    return StartProperty<Vector3>(
        p, [p] { return p->localEulerAngles(); }, [p](Vector3 v) { p->SetLocalEulerAngles(v); },
        euler, duration);
}

TweenHandle Tweens::Scale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return StartProperty<Vector3>(
        p, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, duration);
}

TweenHandle Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}

TweenHandle Tweens::AnchorPos(RectTransform& rt, Vector2 to, float duration) {
    RectTransform* p = &rt;
    return StartProperty<Vector2>(
        p, [p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); }, to,
        duration);
}

TweenHandle Tweens::AnchorPosX(RectTransform& rt, float to, float duration) {
    RectTransform* p = &rt;
    return StartProperty<float>(
        p, [p] { return p->anchoredPosition().x; },
        [p](float x) {
            p->SetAnchoredPosition({x, p->anchoredPosition().y});
        },
        to, duration);
}

TweenHandle Tweens::AnchorPosY(RectTransform& rt, float to, float duration) {
    RectTransform* p = &rt;
    return StartProperty<float>(
        p, [p] { return p->anchoredPosition().y; },
        [p](float y) {
            p->SetAnchoredPosition({p->anchoredPosition().x, y});
        },
        to, duration);
}

TweenHandle Tweens::Fade(Graphic& g, float to, float duration) {
    Graphic* p = &g;
    return StartProperty<float>(
        p, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, to, duration);
}

TweenHandle Tweens::Fade(CanvasGroup& g, float to, float duration) {
    CanvasGroup* p = &g;
    return StartProperty<float>(
        p, [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, to, duration);
}

TweenHandle Tweens::Path(Transform& t, std::span<const Vector3> points, float duration) {
    Transform* p = &t;
    return Start<PathTweener>(
        p, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); },
        std::vector<Vector3>(points.begin(), points.end()), duration);
}

TweenHandle Tweens::LocalPath(Transform& t, std::span<const Vector3> points, float duration) {
    Transform* p = &t;
    return Start<PathTweener>(
        p, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); },
        std::vector<Vector3>(points.begin(), points.end()), duration);
}

TweenHandle Tweens::AnchorPath(RectTransform& rt, std::span<const Vector3> points, float duration) {
    RectTransform* p = &rt;
    return Start<PathTweener>(
        p, [p] { return Vector3(p->anchoredPosition()); },
        [p](Vector3 v) { p->SetAnchoredPosition(v.xy()); },
        std::vector<Vector3>(points.begin(), points.end()), duration);
}

SequenceHandle Tweens::Sequence() {
    auto seq = std::make_shared<Engine::Sequence>();
    TweenManager::Get().Add(seq);
    return SequenceHandle{std::weak_ptr<Engine::Sequence>(seq)};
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
