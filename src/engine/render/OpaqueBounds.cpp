#include "engine/render/OpaqueBounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine {

namespace {

// Past this many rects the cache starts again (sources come and go).
constexpr std::size_t kMaxEntries = 4096;

// Cuts the parameter range [0, 1] of one axis to the texels [lo, hi) that show,
// where the axis runs from texel coordinate a (at 0) to b (at 1).
void Cut(float a, float b, int lo, int hi, float& t0, float& t1) {
    const float span = b - a;
    if (span == 0) return;
    float p = (static_cast<float>(lo) - a) / span, q = (static_cast<float>(hi) - a) / span;
    if (p > q) std::swap(p, q);
    t0 = std::max(0.0f, p);
    t1 = std::min(1.0f, q);
}

}  // namespace

std::size_t OpaqueBounds::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.source);
    for (int v : {k.x0, k.y0, k.x1, k.y1})
        h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

OpaqueBounds::Bounds OpaqueBounds::Scan(const SDL_Surface* source, const Key& key) {
    Bounds b{key.x1, key.y1, key.x0, key.y0};
    const auto* pixels = static_cast<const Uint8*>(source->pixels);
    for (int y = key.y0; y < key.y1; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * source->pitch);
        for (int x = key.x0; x < key.x1; ++x) {
            if ((row[x] >> 24) == 0) continue;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x + 1);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y + 1);
        }
    }
    return b;
}

bool OpaqueBounds::Trim(const SDL_Surface* source, std::uint64_t sourceId, Rect& r, UvRect& uv) {
    const float w = static_cast<float>(source->w), h = static_cast<float>(source->h);
    const float ua = uv.u0 * w, ub = uv.u1 * w, va = uv.v0 * h, vb = uv.v1 * h;
    auto texel = [](float v, int size) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
    };
    Key key{sourceId, texel(std::floor(std::min(ua, ub)), source->w),
            texel(std::floor(std::min(va, vb)), source->h),
            texel(std::ceil(std::max(ua, ub)), source->w),
            texel(std::ceil(std::max(va, vb)), source->h)};
    if (key.x1 <= key.x0 || key.y1 <= key.y0) return true;  // left as it is
    auto it = _bounds.find(key);
    if (it == _bounds.end()) {
        if (_bounds.size() >= kMaxEntries) _bounds.clear();
        it = _bounds.emplace(key, Scan(source, key)).first;
    }
    const Bounds& b = it->second;
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return false;
    if (b.x0 == key.x0 && b.y0 == key.y0 && b.x1 == key.x1 && b.y1 == key.y1) return true;
    // Parameters along the rect: s from its left (u0) to its right (u1),
    // t from its top (v0) to its bottom (v1).
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    Cut(ua, ub, b.x0, b.x1, s0, s1);
    Cut(va, vb, b.y0, b.y1, t0, t1);
    if (s1 <= s0 || t1 <= t0) return false;
    const UvRect was = uv;
    uv.u0 = was.u0 + s0 * (was.u1 - was.u0), uv.u1 = was.u0 + s1 * (was.u1 - was.u0);
    uv.v0 = was.v0 + t0 * (was.v1 - was.v0), uv.v1 = was.v0 + t1 * (was.v1 - was.v0);
    const Rect old = r;
    r.x = old.x + s0 * old.width, r.width = (s1 - s0) * old.width;
    r.y = old.y + (1 - t1) * old.height, r.height = (t1 - t0) * old.height;
    return true;
}

}  // namespace Engine
