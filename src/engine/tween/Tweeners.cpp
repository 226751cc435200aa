#include "engine/tween/Tweeners.h"

#include <algorithm>

namespace Engine {

PathTweener::PathTweener(std::function<Vector3()> get, std::function<void(Vector3)> set,
                         std::vector<Vector3> points, float duration)
    : _get(std::move(get)), _set(std::move(set)), _points(std::move(points)) {
    SetDuration(duration);
}

void PathTweener::Startup() {
    if (_get) _points.insert(_points.begin(), _get());
    _lengths.assign(_points.size(), 0);
    for (std::size_t i = 1; i < _points.size(); ++i)
        _lengths[i] = _lengths[i - 1] + Vector3::Distance(_points[i - 1], _points[i]);
}

void PathTweener::Apply(float t, double) {
    if (!_set || _points.empty()) return;
    float total = _lengths.back();
    if (total <= 0 || t >= 1) {
        _set(_points.back());
        return;
    }
    float d = std::clamp(t, 0.0f, 1.0f) * total;
    // Few points (the coin rain uses ten): a linear search is the fastest.
    std::size_t i = 1;
    while (i + 1 < _points.size() && _lengths[i] < d) ++i;
    float segment = _lengths[i] - _lengths[i - 1];
    float f = segment > 0 ? (d - _lengths[i - 1]) / segment : 1;
    _set(Lerp(_points[i - 1], _points[i], f));
}

}  // namespace Engine
