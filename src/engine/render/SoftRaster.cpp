#include "engine/render/SoftRaster.h"

#include "engine/render/SoftSpan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Engine {

namespace {

// x where the edge p-q (p.y <= q.y) crosses the row at y.
inline float EdgeX(const RasterVertex& p, const RasterVertex& q, float y) {
    const float dy = q.y - p.y;
    return dy > 0 ? p.x + (y - p.y) * (q.x - p.x) / dy : std::min(p.x, q.x);
}

// First pixel whose centre is at or after `edge`, kept in [lo, hi].
inline int FirstCentre(float edge, int lo, int hi) {
    const float c = std::ceil(edge - 0.5f);
    return static_cast<int>(std::clamp(c, static_cast<float>(lo), static_cast<float>(hi)));
}

// 16.16 fixed point, kept well inside the int range.
inline std::int32_t ToFixed(float v) {
    if (!(v == v)) return 0;  // NaN
    return static_cast<std::int32_t>(std::clamp(v, -16384.0f, 16384.0f) * 65536.0f);
}

// Corners this far from the target (pixels, or texture widths) are not drawn.
constexpr float kFar = 1e7f;

}  // namespace

SoftRaster::SoftRaster(SDL_Surface* target) : _target(target) {
    SetClip(nullptr);
}

void SoftRaster::SetClip(const SDL_Rect* clip) {
    const SDL_Rect all{0, 0, _target->w, _target->h};
    if (!clip || !SDL_IntersectRect(clip, &all, &_clip)) _clip = clip ? SDL_Rect{0, 0, 0, 0} : all;
}

void SoftRaster::FillRect(float x0, float y0, float x1, float y1, SDL_Color color) {
    if (color.a == 0) return;
    for (float v : {x0, y0, x1, y1})
        if (!(std::abs(v) < kFar)) return;
    const int right = _clip.x + _clip.w, bottom = _clip.y + _clip.h;
    const int i0 = FirstCentre(x0, _clip.x, right), i1 = FirstCentre(x1, _clip.x, right);
    const int j0 = FirstCentre(y0, _clip.y, bottom), j1 = FirstCentre(y1, _clip.y, bottom);
    if (i0 >= i1 || j0 >= j1) return;
    auto* pixels = static_cast<Uint8*>(_target->pixels);
    for (int j = j0; j < j1; ++j)
        FillSpan(reinterpret_cast<Uint32*>(pixels + j * _target->pitch) + i0, i1 - i0, color);
}

void SoftRaster::Blit(const SDL_Surface* source, const SDL_Rect& part, int x, int y,
                      SDL_Color color, bool copy) {
    if (color.a == 0) return;
    const int i0 = std::max(x + part.x, _clip.x);
    const int i1 = std::min(x + part.x + part.w, _clip.x + _clip.w);
    const int j0 = std::max(y + part.y, _clip.y);
    const int j1 = std::min(y + part.y + part.h, _clip.y + _clip.h);
    if (i0 >= i1 || j0 >= j1) return;
    const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    auto* pixels = static_cast<Uint8*>(_target->pixels);
    const auto* texels = static_cast<const Uint8*>(source->pixels);
    for (int j = j0; j < j1; ++j) {
        auto* row = reinterpret_cast<Uint32*>(pixels + j * _target->pitch);
        const auto* from = reinterpret_cast<const Uint32*>(texels + (j - y) * source->pitch) - x;
        if (copy && white)
            std::copy(from + i0, from + i1, row + i0);
        else
            BlendSpan(row + i0, from + i0, i1 - i0, color);
    }
}

void SoftRaster::Triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                          const SDL_Surface* source, SDL_Color color) {
    if (color.a == 0) return;
    // Broken (NaN) or absurdly far corners draw nothing; the maths below stays in range.
    for (const RasterVertex* p : {&a, &b, &c})
        if (!(std::abs(p->x) < kFar && std::abs(p->y) < kFar && std::abs(p->u) < kFar &&
              std::abs(p->v) < kFar))
            return;
    // Corners by y (then x), so an edge two triangles share is walked the same way by both.
    const RasterVertex* v[3] = {&a, &b, &c};
    auto before = [](const RasterVertex* p, const RasterVertex* q) {
        return p->y < q->y || (p->y == q->y && p->x < q->x);
    };
    if (before(v[1], v[0])) std::swap(v[0], v[1]);
    if (before(v[2], v[1])) std::swap(v[1], v[2]);
    if (before(v[1], v[0])) std::swap(v[0], v[1]);
    const RasterVertex &v0 = *v[0], &v1 = *v[1], &v2 = *v[2];
    const float dx1 = v1.x - v0.x, dy1 = v1.y - v0.y, dx2 = v2.x - v0.x, dy2 = v2.y - v0.y;
    const float det = dx1 * dy2 - dx2 * dy1;
    if (det == 0) return;

    const int right = _clip.x + _clip.w, bottom = _clip.y + _clip.h;
    const int j0 = FirstCentre(v0.y, _clip.y, bottom), j1 = FirstCentre(v2.y, _clip.y, bottom);
    if (j0 >= j1) return;
    auto* pixels = static_cast<Uint8*>(_target->pixels);

    // Texels as an affine function of the pixel: U = U0 + dUdx (x - x0) + dUdy (y - y0).
    float dUdx = 0, dUdy = 0, dVdx = 0, dVdy = 0, U0 = 0, V0 = 0;
    int uLo = 0, uHi = 0, vLo = 0, vHi = 0;
    const bool plain = source == nullptr;
    if (!plain) {
        const float w = static_cast<float>(source->w), h = static_cast<float>(source->h);
        const float du1 = (v1.u - v0.u) * w, du2 = (v2.u - v0.u) * w;
        const float dv1 = (v1.v - v0.v) * h, dv2 = (v2.v - v0.v) * h;
        dUdx = (du1 * dy2 - du2 * dy1) / det;
        dUdy = (dx1 * du2 - dx2 * du1) / det;
        dVdx = (dv1 * dy2 - dv2 * dy1) / det;
        dVdy = (dx1 * dv2 - dx2 * dv1) / det;
        U0 = v0.u * w, V0 = v0.v * h;
        // Texels stay inside what the corners span (no bleeding from an atlas neighbour).
        auto span = [](float p, float q, float r, int size, int& lo, int& hi) {
            const float mn = std::min({p, q, r}), mx = std::max({p, q, r});
            lo = static_cast<int>(std::clamp(std::floor(mn), 0.0f, static_cast<float>(size - 1)));
            hi =
                static_cast<int>(std::clamp(std::ceil(mx) - 1, 0.0f, static_cast<float>(size - 1)));
            if (hi < lo) hi = lo;
        };
        span(v0.u * w, v1.u * w, v2.u * w, source->w, uLo, uHi);
        span(v0.v * h, v1.v * h, v2.v * h, source->h, vLo, vHi);
    }
    const auto* texels = plain ? nullptr : static_cast<const Uint8*>(source->pixels);
    const std::int32_t stepU = ToFixed(dUdx), stepV = ToFixed(dVdx);

    for (int j = j0; j < j1; ++j) {
        const float y = static_cast<float>(j) + 0.5f;
        float xa = EdgeX(v0, v2, y);
        float xb = y < v1.y ? EdgeX(v0, v1, y) : EdgeX(v1, v2, y);
        if (xa > xb) std::swap(xa, xb);
        const int i0 = FirstCentre(xa, _clip.x, right), i1 = FirstCentre(xb, _clip.x, right);
        if (i0 >= i1) continue;
        auto* row = reinterpret_cast<Uint32*>(pixels + j * _target->pitch);
        if (plain) {
            FillSpan(row + i0, i1 - i0, color);
            continue;
        }
        // Texel coordinates in 16.16 fixed point along the span.
        const float x = static_cast<float>(i0) + 0.5f - v0.x, dy = y - v0.y;
        const float fu = U0 + dUdx * x + dUdy * dy, fv = V0 + dVdx * x + dVdy * dy;
        std::int32_t pu = ToFixed(fu), pv = ToFixed(fv);
        // Texels are gathered a chunk at a time, then blended as a run.
        Uint32 chunk[64];
        for (int i = i0; i < i1; i += 64) {
            const int n = std::min(64, i1 - i);
            for (int k = 0; k < n; ++k, pu += stepU, pv += stepV) {
                const int sx = std::clamp(pu >> 16, uLo, uHi);
                const int sy = std::clamp(pv >> 16, vLo, vHi);
                chunk[k] = reinterpret_cast<const Uint32*>(texels + sy * source->pitch)[sx];
            }
            BlendSpan(row + i, chunk, n, color);
        }
    }
}

}  // namespace Engine
