/*
 * Draws pictures and shapes straight into the pixels of the target surface. Blit turns a mapped
 * rect into whole target pixels and a source rect, finds or makes the scaled copy for that key and
 * hands it to the raster; Quad and Fan send fills and triangles there without a copy. They share
 * the deferred clear, which has to be settled or replaced before new pixels land, and the
 * renderer's clip, which is read again for each draw. EndFrame advances the frame count by which
 * copies age and are dropped.
 */
#include "engine/render/SoftBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/TextureUpload.h"

namespace Engine {

namespace {

// Copies unused this many frames are dropped; over the budget, sooner.
constexpr std::uint64_t kKeepFrames = 300;
// Age is measured after the frame count has advanced, so a copy drawn in the frame just ended has
// age 1. With 2, copies from the last two frames stay, and a steady scene over the budget does not
// rebuild its pictures every frame.
constexpr std::uint64_t kKeepFramesOverBudget = 2;
// A threshold, not a cap: copies in recent use stay even above it. Six 1920 x 1080 copies of
// 8,294,400 bytes each fit; a seventh goes over.
constexpr std::size_t kBudgetBytes = 48u << 20;
constexpr int kFlipX = 1, kFlipY = 2;

// Mirrors a surface of 32-bit pixels. Rows are stepped by pitch, which may be wider than the w * 4
// bytes that are moved.
void FlipInPlace(SDL_Surface* s, int flip) {
    auto* pixels = static_cast<Uint8*>(s->pixels);
    if (flip & kFlipX) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(pixels + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    }
    if (flip & kFlipY) {
        const std::size_t bytes = static_cast<std::size_t>(s->w) * 4;
        std::vector<Uint8> line(bytes);
        // Stopping at half the height keeps rows from being swapped back. With h = 5, rows 0 and 4
        // trade places, then 1 and 3, and row 2 stays.
        for (int y = 0; y < s->h / 2; ++y) {
            Uint8* a = pixels + y * s->pitch;
            Uint8* b = pixels + (s->h - 1 - y) * s->pitch;
            std::memcpy(line.data(), a, bytes);
            std::memcpy(a, b, bytes);
            std::memcpy(b, line.data(), bytes);
        }
    }
}

// The smallest rect of `s` holding every pixel that is not fully clear
// (empty when all are): blits skip the rest.
SDL_Rect ShownPart(const SDL_Surface* s) {
    // The bounds start inside out, so the first shown pixel sets all four, and an all-clear
    // surface never gets x1 above x0. x1 and y1 are exclusive: a lone pixel at (3, 5) gives {3, 5,
    // 1, 1}.
    int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    return x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

}  // namespace

// Each number is mixed with the shifted hash so far, so its position counts: 100 x 50 and 50 x 100
// do not cancel out as they would under a plain xor.
std::size_t SoftBlitter::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.source);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip})
        h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

bool SoftBlitter::Takes(SDL_Texture* texture, const PixelMap& map) {
    return texture && map.AxisAligned() && SourcePixels(texture) != nullptr;
}

// True means the quad is dealt with, even when nothing of it shows. False comes before any pixel
// or the pending clear is touched, so the caller can still draw it another way.
bool SoftBlitter::Blit(SDL_Texture* texture, const PixelMap& map, Rect r, UvRect uv,
                       SDL_Color color) {
    if (!Takes(texture, map)) return false;
    SDL_Surface* source = SourcePixels(texture);
    // Pixel corners of the local rect (y up locally, down on the target).
    SDL_FPoint topLeft = map.Apply({r.x, r.y + r.height});
    SDL_FPoint bottomRight = map.Apply({r.x + r.width, r.y});
    // Broken or far-off corners draw nothing.
    for (float v : {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y})
        if (!(std::abs(v) < 1e7f)) return true;
    // Corners out of order mean the map mirrors that axis. The flags are toggled, not set, so a
    // mirrored map with reversed uvs cancels out to no flip.
    int flip = 0;
    if (topLeft.x > bottomRight.x) flip ^= kFlipX;
    if (topLeft.y > bottomRight.y) flip ^= kFlipY;
    // The edges are rounded, not the size, so rects sharing an edge meet without a gap or overlap.
    // Corners at 10.4 and 20.6 give 10 and 21, a width of 11.
    const int x0 = static_cast<int>(std::lround(std::min(topLeft.x, bottomRight.x)));
    const int x1 = static_cast<int>(std::lround(std::max(topLeft.x, bottomRight.x)));
    const int y0 = static_cast<int>(std::lround(std::min(topLeft.y, bottomRight.y)));
    const int y1 = static_cast<int>(std::lround(std::max(topLeft.y, bottomRight.y)));
    if (x1 <= x0 || y1 <= y0) return true;
    // Source rect from the uv corners; reversed uvs flip as well.
    float su0 = uv.u0 * source->w, su1 = uv.u1 * source->w;
    float sv0 = uv.v0 * source->h, sv1 = uv.v1 * source->h;
    if (su0 > su1) {
        std::swap(su0, su1);
        flip ^= kFlipX;
    }
    if (sv0 > sv1) {
        std::swap(sv0, sv1);
        flip ^= kFlipY;
    }
    Key key{SourceId(source),
            static_cast<int>(std::lround(su0)),
            static_cast<int>(std::lround(sv0)),
            static_cast<int>(std::lround(su1 - su0)),
            static_cast<int>(std::lround(sv1 - sv0)),
            x1 - x0,
            y1 - y0,
            flip};
    // A source part under half a texel wide or high rounds to 0 and leaves nothing to scale.
    if (key.sw <= 0 || key.sh <= 0) return true;
    const Copy* copy = ScaledCopy(source, key);
    if (!copy) return false;
    // An opaque picture drawn untinted (backdrops, plates) is copied, not blended.
    const bool plain = SourceOpaque(source) && color.r == 255 && color.g == 255 && color.b == 255 &&
                       color.a == 255;
    // This has to come before ClipsNothing below, which judges the clip set here and not the
    // renderer's.
    TakeClip();
    // A pending clear is not needed under an opaque picture that covers the whole target.
    if (!(plain && x0 <= 0 && y0 <= 0 && x0 + key.w >= _target->w && y0 + key.h >= _target->h &&
          _raster.ClipsNothing()))
        Settle();
    _raster.Blit(copy->surface.get(), copy->shown, x0, y0, color, plain);
    // By now the clear has either been done by Settle or been replaced by the picture.
    _clearPending = false;
    return true;
}

bool SoftBlitter::TakesShape(SDL_Texture* texture) {
    return !texture || SourcePixels(texture) != nullptr;
}

void SoftBlitter::TakeClip() {
    SDL_Rect clip;
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_RenderGetClipRect(_renderer, &clip);
        _raster.SetClip(&clip);
    } else {
        _raster.SetClip(nullptr);
    }
}

void SoftBlitter::Quad(SDL_Texture* texture, const PixelMap& map, Rect r, UvRect uv,
                       SDL_Color color) {
    if (!texture && map.AxisAligned()) {
        Settle();
        TakeClip();
        // A mirroring map can swap the corners, and FillRect draws nothing when its edges are
        // reversed, hence the min and max.
        const SDL_FPoint p = map.Apply({r.x, r.y}), q = map.Apply({r.x + r.width, r.y + r.height});
        _raster.FillRect(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x),
                         std::max(p.y, q.y), color);
        return;
    }
    // Clear margins of a picture are not walked at all.
    if (texture) {
        const SDL_Surface* source = SourcePixels(texture);
        // The rect and uvs are this call's own copies, so trimming them does not reach the caller.
        // When nothing is left, a pending clear stays pending.
        if (!source || !_shown.Trim(source, SourceId(source), r, uv)) return;
    }
    // Top-left, top-right, bottom-right, bottom-left of the local rect (y up).
    const Vector2 points[4] = {
        {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
    const Vector2 uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
    Fan(texture, map, points, uvs, 4, color);
}

void SoftBlitter::Fan(SDL_Texture* texture, const PixelMap& map, const Vector2* points,
                      const Vector2* uvs, int count, SDL_Color color) {
    if (count < 3) return;
    Settle();
    const SDL_Surface* source = texture ? SourcePixels(texture) : nullptr;
    if (texture && !source) return;
    TakeClip();
    auto corner = [&](int i) {
        const SDL_FPoint p = map.Apply(points[i]);
        return RasterVertex{p.x, p.y, uvs[i].x, uvs[i].y};
    };
    const RasterVertex first = corner(0);
    // Each corner is mapped once and carried over to the next triangle. Four points give the
    // triangles 0-1-2 and 0-2-3.
    RasterVertex previous = corner(1);
    for (int i = 2; i < count; ++i) {
        const RasterVertex next = corner(i);
        _raster.Triangle(first, previous, next, source, color);
        previous = next;
    }
}

// The pointer is into the map and holds until EndFrame drops the copy. Failures are not stored, so
// the next call with the same key tries again.
const SoftBlitter::Copy* SoftBlitter::ScaledCopy(SDL_Surface* source, const Key& key) {
    auto it = _copies.find(key);
    if (it == _copies.end()) {
        Sdl::SurfacePtr scaled{
            SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888)};
        if (!scaled) return nullptr;
        SDL_Rect from{key.sx, key.sy, key.sw, key.sh};
        SDL_Rect to{0, 0, key.w, key.h};
        // Sources have no blending: the copy takes their pixels as they are.
        const int done = (key.sw == key.w && key.sh == key.h)
                             ? SDL_BlitSurface(source, &from, scaled.get(), &to)
                             : SDL_SoftStretchLinear(source, &from, scaled.get(), &to);
        if (done != 0) return nullptr;
        // Flipping comes after scaling, so the source rect stays in unflipped texels, and before
        // ShownPart, so the bounds match the final pixels.
        if (key.flip) FlipInPlace(scaled.get(), key.flip);
        SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
        // EndFrame subtracts the same w * h * 4, so the total stays in step with the map.
        _bytes += static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h) * 4;
        const SDL_Rect shown = ShownPart(scaled.get());
        it = _copies.emplace(key, Copy{std::move(scaled), shown, 0}).first;
    }
    // Stamped on hits and new copies alike; a new one would otherwise keep 0 and look old at the
    // next sweep.
    it->second.lastUsed = _frame;
    return &it->second;
}

// Only the latest colour is kept, so a second Clear before any drawing replaces the first.
void SoftBlitter::Clear(SDL_Color color) {
    _clearPending = true;
    _clearPixel = SDL_MapRGBA(_target->format, color.r, color.g, color.b, color.a);
}

// Fills the whole target whatever the clip is. Calling it with nothing pending costs only the
// test.
void SoftBlitter::Settle() {
    if (!_clearPending) return;
    _clearPending = false;
    auto* pixels = static_cast<Uint8*>(_target->pixels);
    for (int y = 0; y < _target->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(pixels + y * _target->pitch);
        std::fill(row, row + _target->w, _clearPixel);
    }
}

void SoftBlitter::EndFrame() {
    // A frame in which nothing was drawn still gets its clear here.
    Settle();
    ++_frame;
    const std::uint64_t keep = _bytes > kBudgetBytes ? kKeepFramesOverBudget : kKeepFrames;
    // Within the budget the sweep runs every 30th frame, so a copy goes 301 to 330 frames after
    // its last use. Over the budget it runs every frame, and a copy last used in frame 10 goes
    // when the count reaches 13.
    if (_frame % 30 != 0 && _bytes <= kBudgetBytes) return;
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (_frame - it->second.lastUsed > keep) {
            // The size has to be read before erase frees the surface.
            const SDL_Surface* s = it->second.surface.get();
            _bytes -= static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
