/*
 * Turns a rect and a sprite's pixel measures into the geometry to draw, keeping no state between
 * calls. Rect y grows up while v grows down, so a rect's top edge goes with v0 and its bottom edge
 * with v1. RadialFan takes its edge points from RayToEdge, and both measure angles clockwise from
 * straight up.
 */
#include "engine/render/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Canvas units per sprite pixel at 100 pixels per unit (as Image's native size).
constexpr float kReferencePixelsPerUnit = 100;

}  // namespace

std::array<ImageQuad, 9> SlicedQuads(Rect r, UvRect uv, Rect pixels, const float (&border)[4],
                                     float pixelsPerUnit) {
    float unit =
        kReferencePixelsPerUnit / (pixelsPerUnit > 0 ? pixelsPerUnit : kReferencePixelsPerUnit);
    float l = border[0] * unit, b = border[1] * unit;
    float rr = border[2] * unit, t = border[3] * unit;
    // Borders too wide for the rect shrink by one factor: 20 and 40 in a width of 30 give k = 0.5,
    // so 10 and 20, leaving the middle column no width instead of a negative one.
    if (l + rr > r.width) {
        float k = r.width / (l + rr);
        l *= k, rr *= k;
    }
    if (b + t > r.height) {
        float k = r.height / (b + t);
        b *= k, t *= k;
    }
    float du = (uv.u1 - uv.u0) / (pixels.width > 0 ? pixels.width : 1);
    float dv = (uv.v1 - uv.v0) / (pixels.height > 0 ? pixels.height : 1);
    float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // These cuts use the unscaled borders, so shrunken corners still show their whole art,
    // squeezed rather than cropped.
    float us[4] = {uv.u0, uv.u0 + border[0] * du, uv.u1 - border[2] * du, uv.u1};
    // v grows downwards in the texture: the bottom row of the rect is v1.
    float vs[4] = {uv.v1, uv.v1 - border[1] * dv, uv.v0 + border[3] * dv, uv.v0};
    std::array<ImageQuad, 9> quads;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            quads[static_cast<std::size_t>(row * 3 + col)] = {
                {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                {us[col], vs[row + 1], us[col + 1], vs[row]}};
    return quads;
}

Rect PreserveAspect(Rect r, Rect pixels) {
    if (!(pixels.height > 0 && pixels.width > 0)) return r;
    float aspect = pixels.width / pixels.height;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void FillHorizontal(Rect& r, UvRect& uv, float amount) {
    uv.u1 = uv.u0 + (uv.u1 - uv.u0) * amount;
    r.width *= amount;
}

void FillVertical(Rect& r, UvRect& uv, float amount) {
    // The bottom edge v1 stays put: with v from 0 to 1, an amount of 0.25 moves v0 to 0.75.
    uv.v0 = uv.v1 - (uv.v1 - uv.v0) * amount;
    r.height *= amount;
}

void RadialFan(Rect r, UvRect uv, float amount, std::vector<Vector2>& points,
               std::vector<Vector2>& uvs) {
    constexpr float kTwoPi = 6.28318530718f;
    float end = amount * kTwoPi;
    std::vector<float> angles;
    for (int k = 0; k <= 64; ++k) angles.push_back(end * static_cast<float>(k) / 64);
    // Even steps alone could cut a corner off with a chord, so corners inside the sweep get their
    // own angle; a quarter turn on a square adds the top-right one, at 45 degrees.
    for (Vector2 corner : {Vector2{1, 1}, Vector2{1, -1}, Vector2{-1, -1}, Vector2{-1, 1}}) {
        float a = std::atan2(corner.x * r.width, corner.y * r.height);
        if (a < 0) a += kTwoPi;
        if (a < end) angles.push_back(a);
    }
    // Corners were appended last, and the fan needs its edge points in angle order.
    std::sort(angles.begin(), angles.end());
    points.assign(1, r.center());
    uvs.clear();
    for (float a : angles) points.push_back(RayToEdge(r, a));
    for (Vector2 p : points)
        uvs.push_back({uv.u0 + (p.x - r.x) / r.width * (uv.u1 - uv.u0),
                       uv.v0 + (r.y + r.height - p.y) / r.height * (uv.v1 - uv.v0)});
}

Vector2 RayToEdge(Rect r, float angle) {
    Vector2 c = r.center();
    float dx = std::sin(angle), dy = std::cos(angle);
    float hw = r.width / 2, hh = r.height / 2;
    // A ray along one axis never meets the edges parallel to it; the huge distance lets the other
    // axis win without dividing by zero.
    float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
    float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

UvRect TextureUv(Rect pixels, int tw, int th) {
    Rect r = pixels;
    if (r.width <= 0 || r.height <= 0) r = {0, 0, static_cast<float>(tw), static_cast<float>(th)};
    return {r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th};
}

}  // namespace Engine
