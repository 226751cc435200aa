#pragma once
// Direct drawing into a software renderer's target surface, for Painter on
// the offscreen display (the window keeps the accelerated renderer).
// Axis-aligned textured quads: the texture's pixels are scaled once to the
// size drawn and kept (by source, source rect, size and flip), then the part
// of that copy that is not clear is blended in. Plain fills and turned or
// fanned shapes (trimmed to the texels that show) are rasterised. Both go
// through SoftRaster and are much cheaper than SDL's software geometry path.
// The renderer's clip rect is honoured; the frame's clear is deferred so a
// backdrop covering the whole target replaces it.
//
// Steady frames allocate nothing: a copy is made when a new size appears and
// dropped when unused for a while or when the cache is over its budget.

#include <cstdint>
#include <unordered_map>

#include "engine/render/OpaqueBounds.h"
#include "engine/render/Painter.h"
#include "engine/render/SoftRaster.h"
#include "engine/window/SdlPtr.h"

namespace Engine {

class SoftBlitter {
public:
    SoftBlitter(SDL_Renderer* renderer, SDL_Surface* target)
        : _renderer(renderer), _target(target), _raster(target) {}

    // Draws the local rect `r` of `texture` with `uv` and `color` when the
    // map is axis-aligned and the texture keeps its pixels; false (nothing
    // drawn) otherwise. The caller has flushed what the renderer queued.
    bool Blit(SDL_Texture* texture, const PixelMap& map, Rect r, UvRect uv, SDL_Color color);
    // Whether Blit would take this quad.
    static bool Takes(SDL_Texture* texture, const PixelMap& map);
    // Whether Shape and FillQuad take shapes of this texture (null: plain colour).
    static bool TakesShape(SDL_Texture* texture);
    // The local rect `r` as a plain fill (texture null) or textured through
    // any map. The caller has flushed what the renderer queued.
    void Quad(SDL_Texture* texture, const PixelMap& map, Rect r, UvRect uv, SDL_Color color);
    // A polygon as a fan of triangles from points[0], uv per point.
    void Fan(SDL_Texture* texture, const PixelMap& map, const Vector2* points, const Vector2* uvs,
             int count, SDL_Color color);
    // Fills the target with `color` before what is drawn next, unless that
    // is an opaque picture covering all of it.
    void Clear(SDL_Color color);
    // Does a pending Clear now (before anything else draws into the target).
    void Settle();
    // Once a frame (after its drawing): settles, forgets copies not used lately.
    void EndFrame();
    std::size_t cachedCopies() const { return _copies.size(); }

private:
    struct Key {
        std::uint64_t source;
        int sx, sy, sw, sh, w, h, flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        Sdl::SurfacePtr surface;
        SDL_Rect shown{};  // the part of it that is not clear
        std::uint64_t lastUsed = 0;
    };
    // The renderer's clip rect, for the raster.
    void TakeClip();
    const Copy* ScaledCopy(SDL_Surface* source, const Key& key);

    SDL_Renderer* _renderer;
    SDL_Surface* _target;
    SoftRaster _raster;
    OpaqueBounds _shown;
    std::unordered_map<Key, Copy, KeyHash> _copies;
    std::size_t _bytes = 0;
    std::uint64_t _frame = 0;
    bool _clearPending = false;
    Uint32 _clearPixel = 0;
};

}  // namespace Engine
