// The frame drawer's quads as SDL copies (SetQuadCopies): when a quad can go
// out as one copy, sending it, and the memo that lets an unchanged world
// sprite send last frame's copy again without working it out.

#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "engine/figure/SpriteRenderer.h"
#include "engine/render/FrameMaps.h"

namespace Engine {

namespace {

// True when the two hold the same bits (floats compared as stored, so a
// kept result stands exactly when redoing the work would repeat it). In
// line, where memcmp of a few words is a library call.
template <class T>
bool SameBits(const T& x, const T& y) {
    static_assert(sizeof(T) % 4 == 0 && std::is_trivially_copyable_v<T>);
    using Words = std::array<std::uint32_t, sizeof(T) / 4>;
    const Words a = std::bit_cast<Words>(x), b = std::bit_cast<Words>(y);
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differ |= a[i] ^ b[i];
    return differ == 0;
}

}  // namespace

FrameDrawer::Plan FrameDrawer::PlanQuad(SDL_Texture* texture, const PixelMap& map, const Rect& r,
                                        const UvRect& given, SDL_Color tint, SDL_Point size,
                                        Copy& copy) const {
    // Only unmirrored maps (x right, local y up): SDL rasterises mirrored
    // triangles itself, and a copy would place their texels differently.
    if (!_copies || _soft || !texture || !map.AxisAligned() || map.a <= 0 || map.d >= 0)
        return Plan::Painter;
    if (tint.a == 0 || r.width <= 0 || r.height <= 0) return Plan::Nothing;
    UvRect uv = given;
    // The target corners of the local rect's top-left and bottom-right (y up locally).
    SDL_FPoint p0 = map.Apply({r.x, r.y + r.height});
    SDL_FPoint p1 = map.Apply({r.x + r.width, r.y});
    int flip = SDL_FLIP_NONE;
    if (uv.u0 > uv.u1) std::swap(uv.u0, uv.u1), flip ^= SDL_FLIP_HORIZONTAL;
    if (uv.v0 > uv.v1) std::swap(uv.v0, uv.v1), flip ^= SDL_FLIP_VERTICAL;
    // Less than a texel, or reaching outside the texture: the triangles handle it.
    if (!(uv.u0 >= 0 && uv.v0 >= 0 && uv.u1 <= 1 && uv.v1 <= 1)) return Plan::Painter;
    int tw = size.x, th = size.y;
    if (tw <= 0 || th <= 0) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    auto texel = [](float t, int size) {
        return static_cast<int>(t * static_cast<float>(size) + 0.5f);  // t in [0, 1]
    };
    SDL_Rect src{texel(uv.u0, tw), texel(uv.v0, th), 0, 0};
    src.w = texel(uv.u1, tw) - src.x;
    src.h = texel(uv.v1, th) - src.y;
    if (src.w <= 0 || src.h <= 0) return Plan::Painter;
    copy = {texture, src, {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, flip, tint};
    return Plan::Copy;
}

void FrameDrawer::Send(const Copy& copy) {
    _painter.Flush();  // what is queued lands first
    // A copy takes the texture's modulation as it is when queued; untinted
    // textures keep it white, so only a tint is set and put back.
    const SDL_Color tint = copy.tint;
    bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (tinted) {
        SDL_SetTextureColorMod(copy.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(copy.texture, tint.a);
    }
    if (copy.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(_renderer, copy.texture, &copy.src, &copy.dst);
    else
        SDL_RenderCopyExF(_renderer, copy.texture, &copy.src, &copy.dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(copy.flip));
    if (tinted) {
        SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(copy.texture, 255);
    }
    ++_copyCalls;
}

void FrameDrawer::Quad(SDL_Texture* texture, const PixelMap& map, const Rect& r, const UvRect& uv,
                       SDL_Color tint, SDL_Point size) {
    Copy copy;
    switch (PlanQuad(texture, map, r, uv, tint, size, copy)) {
        case Plan::Painter:
            return _painter.Quad(texture, map, r, uv, tint);
        case Plan::Copy:
            return Send(copy);
        case Plan::Nothing:
            return;
    }
}

void FrameDrawer::DrawSprite(const SpriteRenderer& sr, const PixelMap& map, SpriteMemo* memo) {
    const Sprite* sprite = sr.sprite.get();
    if (memo && memo->renderer == &sr && memo->spriteAddress == sprite && sprite && _copies &&
        !_soft) {
        const SpriteMemo& m = *memo;
        if (SameBits(m.map, map) && SameBits(m.color, sr.color) && m.flipX == sr.flipX &&
            m.flipY == sr.flipY && m.textureWidth == sprite->textureWidth &&
            m.textureHeight == sprite->textureHeight && SameBits(m.rect, sprite->rect) &&
            SameBits(m.pivot, sprite->pivot) && SameBits(m.pixelsPerUnit, sprite->pixelsPerUnit) &&
            !m.sprite.owner_before(sr.sprite) && !sr.sprite.owner_before(m.sprite)) {
            if (m.plan == Plan::Copy) Send(m.copy);
            ++_stats.worldSprites;
            return;
        }
    }
    if (memo) memo->renderer = nullptr;
    SDL_Color tint = Bytes(sr.color);
    if (!sprite || tint.a == 0) return;
    SDL_Texture* texture = nullptr;
    UvRect uv;
    SDL_Point pixels{};
    if (!SpriteUv(sr.sprite, texture, uv, pixels)) return;
    if (sr.flipX) std::swap(uv.u0, uv.u1);
    if (sr.flipY) std::swap(uv.v0, uv.v1);
    Vector2 size = sprite->worldSize();
    Rect r{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
    ++_stats.worldSprites;
    Copy copy;
    const Plan plan = PlanQuad(texture, map, r, uv, tint, pixels, copy);
    if (plan == Plan::Painter) return _painter.Quad(texture, map, r, uv, tint);
    if (plan == Plan::Copy) Send(copy);
    if (!memo) return;
    *memo = {&sr,
             sprite,
             sr.sprite,
             map,
             sr.color,
             sr.flipX,
             sr.flipY,
             sprite->textureWidth,
             sprite->textureHeight,
             sprite->rect,
             sprite->pivot,
             sprite->pixelsPerUnit,
             plan,
             copy};
}

}  // namespace Engine
