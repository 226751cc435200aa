#pragma once
// The part of a picture that shows: for a rect of a texture's pixels, the
// smallest rect holding every texel that is not fully clear, found once and
// kept. SoftBlitter trims the quads it draws to it, so the clear margins of
// full-canvas figure parts cost nothing.

#include <cstdint>
#include <unordered_map>

#include <SDL.h>

#include "engine/render/Painter.h"

namespace Engine {

class OpaqueBounds {
public:
    // Shrinks the local rect `r` and its `uv` (which may run backwards) to
    // the texels of `source` that show; false when none does (nothing to draw).
    bool Trim(const SDL_Surface* source, std::uint64_t sourceId, Rect& r, UvRect& uv);

private:
    struct Key {
        std::uint64_t source;
        int x0, y0, x1, y1;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // Texels [x0, x1) x [y0, y1) that show within the key's rect (empty: x1 <= x0).
    struct Bounds {
        int x0, y0, x1, y1;
    };
    static Bounds Scan(const SDL_Surface* source, const Key& key);

    std::unordered_map<Key, Bounds, KeyHash> _bounds;
};

}  // namespace Engine
