#pragma once
// The concrete tweeners behind the factories of Tweens.h: a float moved
// between a captured start and a goal by getter and setter, a property of a
// scene object (position, scale, anchored position, alpha …) moved directly,
// a point moved along a polyline, and the callback steps of sequences. Each
// kind is pooled by the tween manager: Setup() fills a clean one. Internal to
// the tween library.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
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

    // Shows eased progress `t` of a tween under way (the manager's walk calls
    // it for the tweens that are simply under way, never at a start or end):
    // what Apply does, with world moves inline and in the parent's space.
    void Step(float t) {
        if (Channel() == TweenChannel::Position)
            StepWorld(t);
        else
            ShowOther(t);
    }

protected:
    void Startup() override;
    void Apply(float t, double) override {
        if (Channel() == TweenChannel::Position)
            _object.transform->SetPosition(Lerp(_from, _to, t));
        else
            ShowOther(t);
    }

private:
    // A world move under way runs in its parent's space: once the parent's
    // map has stayed the same for a frame, the ends are mapped there and each
    // frame interpolates between them, instead of inverting that map for
    // every frame's point (the same place within rounding). A frame whose
    // parent or parent's map changed, and the start and the end, write the
    // world point exactly, so a parent moved every frame costs what it did.
    void StepWorld(float t) {
        Transform& tr = *_object.transform;
        const GameObject* above = tr.gameObject().parent();
        if (above) {
            const Transform* parent = &above->transform();
            const Transform::Affine& map = parent->LocalToWorld();
            if (parent == _parent && parent->mapVersion() == _parentVersion) {
                if (!_endsMapped) {
                    _localFrom = map.ApplyInverse(_from);
                    _localTo = map.ApplyInverse(_to);
                    _endsMapped = true;
                }
                tr.SetLocalPosition(Lerp(_localFrom, _localTo, t));
                return;
            }
            _parent = parent;
            _parentVersion = parent->mapVersion();
            _endsMapped = false;
        }
        tr.SetPosition(Lerp(_from, _to, t));
    }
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
    // World moves: the ends in the space of the parent whose map they were
    // mapped by (compared by address and map version, never dereferenced).
    const Transform* _parent = nullptr;
    std::uint64_t _parentVersion = 0;
    bool _endsMapped = false;
    Vector3 _localFrom{};
    Vector3 _localTo{};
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
