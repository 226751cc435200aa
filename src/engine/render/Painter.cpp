/*
 * Gathers mapped triangles until the texture changes or a flush is asked for, then sends them in
 * one call. With a soft blitter set, shapes it takes bypass that batch and are drawn directly.
 * Both routes write the same target, so pending triangles go out before each direct draw.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SoftBlitter.h"

namespace Engine {

float PixelMap::Scale() const {
    return std::sqrt(std::abs(a * d - b * c));
}

SDL_Color ToSdl(Color c) {
    // Rounds to the nearest byte: 0.5 gives 127.5 and so 128, where a plain cast would give 127.
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void Painter::Use(SDL_Texture* texture) {
    // Flush draws with the old _texture, so it has to run before the assignment below.
    if (texture != _texture) Flush();
    _texture = texture;
}

void Painter::Clear(SDL_Color color) {
    Flush();
    if (_soft) {
        _soft->Clear(color);
        return;
    }
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

void Painter::Quad(SDL_Texture* texture, const PixelMap& map, Rect r, UvRect uv, SDL_Color color) {
    if (color.a == 0 || r.width <= 0 || r.height <= 0) return;
    // Blit may still decline, and the quad then goes on to the checks below.
    if (_soft && SoftBlitter::Takes(texture, map)) {
        // What is queued lands first, so the order of drawing stays.
        Flush();
        // Flush only hands triangles to SDL, which may queue them; this makes them reach the
        // target before the blitter writes its pixels.
        SDL_RenderFlush(_renderer);
        if (_soft->Blit(texture, map, r, uv, color)) {
            ++_calls;
            return;
        }
    }
    if (_soft && SoftBlitter::TakesShape(texture)) {
        // Plain fills and turned pictures are rasterised directly as well.
        Flush();
        SDL_RenderFlush(_renderer);
        _soft->Quad(texture, map, r, uv, color);
        ++_calls;
        return;
    }
    Use(texture);
    // Indices count from the start of the batch: a second quad has base 4 and adds 4, 5, 6 and 4,
    // 6, 7.
    int base = static_cast<int>(_vertices.size());
    // Top-left, top-right, bottom-right, bottom-left of the local rect (y up).
    _vertices.push_back({map.Apply({r.x, r.y + r.height}), color, {uv.u0, uv.v0}});
    _vertices.push_back({map.Apply({r.x + r.width, r.y + r.height}), color, {uv.u1, uv.v0}});
    _vertices.push_back({map.Apply({r.x + r.width, r.y}), color, {uv.u1, uv.v1}});
    _vertices.push_back({map.Apply({r.x, r.y}), color, {uv.u0, uv.v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

void Painter::Fan(SDL_Texture* texture, const PixelMap& map, const Vector2* points,
                  const Vector2* uvs, int count, SDL_Color color) {
    if (color.a == 0 || count < 3) return;
    if (_soft && SoftBlitter::TakesShape(texture)) {
        Flush();
        SDL_RenderFlush(_renderer);
        _soft->Fan(texture, map, points, uvs, count, color);
        ++_calls;
        return;
    }
    Use(texture);
    int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < count; ++i)
        _vertices.push_back({map.Apply(points[i]), color, {uvs[i].x, uvs[i].y}});
    // With base 0, five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
}

void Painter::Flush() {
    if (!_indices.empty()) {
        if (_soft) _soft->Settle();
        SDL_RenderGeometry(_renderer, _texture, _vertices.data(),
                           static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
        ++_calls;
    }
    _vertices.clear();
    _indices.clear();
}

}  // namespace Engine
