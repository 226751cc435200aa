#pragma once
// The concrete tweeners behind the factories of Tweens.h: a float moved
// between a captured start and a goal by getter and setter, a property of a
// scene object (position, scale, anchored position, alpha …) moved directly,
// a point moved along a polyline, and the callback steps of sequences. Each
// kind is pooled by the tween manager: Setup() fills a clean one. Internal to
// the tween library.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {

class RectTransform;
class Graphic;
class CanvasGroup;

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

// From the value `get` reads when it starts (or a fixed start) to `to`.
class ValueTweener final : public Tween {
public:
    using Getter = InlineFunction<float()>;
    using Setter = InlineFunction<void(float)>;

    ValueTweener() : Tween(Kind::Value) {}
    void Setup(Getter get, Setter set, float to, float duration);
    // A fixed start instead of the value read at start.
    void SetFrom(float from) {
        _from = from;
        _hasFrom = true;
    }

protected:
    void Startup() override {
        if (!_hasFrom && _get) _from = _get();
    }
    void Apply(float t, double) override {
        if (_set) _set(Lerp(_from, _to, t));
    }
    void Clear() override;

private:
    Getter _get;
    Setter _set;
    float _from = 0;
    float _to = 0;
    bool _hasFrom = false;
};

// What a TargetTweener or PathTweener moves on its object.
enum class TweenChannel : unsigned char {
    Position,       // Transform: world position
    LocalPosition,  // Transform
    LocalEuler,     // Transform: local Euler angles
    LocalScale,     // Transform
    AnchorPos,      // RectTransform: both axes (x and y of the value)
    AnchorPosX,     // RectTransform: x alone (x of the value)
    AnchorPosY,     // RectTransform: y alone (x of the value)
    GraphicAlpha,   // Graphic: alpha of its colour (x of the value)
    GroupAlpha,     // CanvasGroup: alpha (x of the value)
};

// A property of one scene object from where it is when the tween starts to
// `to`, read and written directly (no getter or setter to call through). The
// object is the tween's target, so the tween stops once it is gone.
class alignas(64) TargetTweener final : public Tween {
public:
    TargetTweener() : Tween(Kind::Target) {}
    void Setup(Transform& t, TweenChannel channel, Vector3 to, float duration);
    void Setup(Graphic& g, float to, float duration);
    void Setup(CanvasGroup& g, float to, float duration);

    // Shows eased progress `t`: what Apply does, inline for world moves (the
    // manager's walk calls it for the tweens that are simply under way).
    void Show(float t) {
        if (Channel() == TweenChannel::Position)
            _object.transform->SetPosition(Lerp(_from, _to, t));
        else
            ShowOther(t);
    }

protected:
    void Startup() override;
    void Apply(float t, double) override { Show(t); }

private:
    void ShowOther(float t);
    Vector3 Read() const;
    void Write(Vector3 v) const;

    TweenChannel Channel() const { return static_cast<TweenChannel>(_variant); }

    // Two cache lines in all with the tween's own fields: a frame of a
    // hundred moves reads little memory.
    Vector3 _from{};
    Vector3 _to{};
    union Moved {  // which one, by the channel
        Transform* transform;
        Graphic* graphic;
        CanvasGroup* group;
    } _object{nullptr};
};

// From the point of its transform when it starts through `points`, joined by
// straight segments and travelled at an even speed (world, local or anchored
// position: Position, LocalPosition or AnchorPos).
class PathTweener final : public Tween {
public:
    PathTweener() : Tween(Kind::Path) {}
    void Setup(Transform& t, TweenChannel channel, const Vector3* points, std::size_t count,
               float duration);

protected:
    void Startup() override;
    void Apply(float t, double) override;
    void Clear() override;

private:
    Vector3 Read() const;
    void Write(Vector3 v) const;

    TweenChannel Channel() const { return static_cast<TweenChannel>(_variant); }

    Transform* _transform = nullptr;
    std::vector<Vector3> _points;  // storage kept across reuses
    std::vector<float> _lengths;   // cumulative, one per point
};

// A zero-length tween that only calls back: the steps of AppendCallback.
class CallbackTween final : public Tween {
public:
    CallbackTween() : Tween(Kind::Callback) {}

protected:
    void Apply(float, double) override {}
};

}  // namespace Engine
