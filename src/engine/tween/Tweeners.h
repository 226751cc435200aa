#pragma once
// The concrete tweeners behind the factories of Tweens.h: a property moved
// between a captured start and a goal by getter and setter, and a point moved
// along a polyline. Internal to the tween library.

#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Engine {

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

// From the value `get` reads when it starts to `to`.
template <class T>
class PropertyTweener final : public Tween {
public:
    PropertyTweener(std::function<T()> get, std::function<void(T)> set, T to, float duration)
        : _get(std::move(get)), _set(std::move(set)), _to(to) {
        SetDuration(duration);
    }
    // A fixed start instead of the value read at start.
    void SetFrom(T from) {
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

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _from{};
    T _to;
    bool _hasFrom = false;
};

// From the point `get` reads when it starts through `points`, joined by
// straight segments and travelled at an even speed.
class PathTweener final : public Tween {
public:
    PathTweener(std::function<Vector3()> get, std::function<void(Vector3)> set,
                std::vector<Vector3> points, float duration);

protected:
    void Startup() override;
    void Apply(float t, double) override;

private:
    std::function<Vector3()> _get;
    std::function<void(Vector3)> _set;
    std::vector<Vector3> _points;
    std::vector<float> _lengths;  // cumulative, one per point
};

}  // namespace Engine
