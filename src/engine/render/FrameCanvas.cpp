// The frame drawer's canvas pass: each canvas tree depth first, with its
// transparency groups and masks, its images (shaped by ImageGeometry) and
// its texts.

#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/figure/Figure.h"
#include "engine/figure/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/FrameMaps.h"
#include "engine/render/ImageGeometry.h"
#include "engine/resource/Resources.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine {

// Draw calls this for the canvases it has sorted, lowest order first. It rebuilds _groups from
// scratch, then DrawTree pushes and pops on it while Tint reads it for each image and text.
void FrameDrawer::DrawCanvas(const Canvas& canvas) {
    const Camera* cam = canvas.camera();
    if (canvas.renderMode == Canvas::RenderMode::CameraSpace && !cam) return;  // nothing sees it
    // Groups above the canvas root apply to it as well (nearest last on the stack).
    _groups.clear();
    // The walk starts at the parent because DrawTree pushes the canvas object's own group.
    // Starting at the object itself would count that group twice, turning an alpha of 0.5 into
    // 0.25.
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled())
            _groups.push_back({g->alpha, g->ignoreParentGroups});
    // The walk up finds the nearest group first, but Tint reads from the back of the stack and
    // stops at a group that ignores its parents, so the nearest must end up last.
    std::reverse(_groups.begin(), _groups.end());
    DrawTree(canvas.gameObject(), cam ? CameraView(*cam) : OverlayView());
}

// Draws the object's own components, then its children. Clip and group changes hold for the whole
// subtree and are undone before returning, so siblings start from the state their parent set.
// Children receive the same view, since each object composes it with its own LocalToWorld.
void FrameDrawer::DrawTree(const GameObject& o, const PixelMap& view) {
    if (!o.activeInHierarchy()) return;
    bool mapped = false;
    PixelMap map;
    // Composed on first use and at most once per object, so plain containers cost no matrix work.
    auto mapping = [&]() -> const PixelMap& {
        if (!mapped) map = Compose(view, o.transform().LocalToWorld());
        mapped = true;
        return map;
    };
    // A mask clips this object and its subtree to its rect's pixel bounds.
    bool clipped = false;
    SDL_Rect outer = _clip;
    bool outerOn = _clipOn;
    // The first mask and transparency group of the object, as GetComponent finds them.
    const int count = o.componentCount();
    const RectMask* mask = nullptr;
    const CanvasGroup* group = nullptr;
    const Component* transform = &o.transform();
    for (int i = 0; i < count; ++i) {
        const Component* c = o.GetComponentAt(i);
        if (c == transform || c->IsDestroying()) continue;
        const ComponentRole role = _roles.Of(*c);
        // Only the first mask that is not being destroyed counts. If it is disabled, a second,
        // enabled one does not take its place; the same goes for groups.
        if (role.mask && !mask) mask = static_cast<const RectMask*>(c);
        if (role.canvasGroup && !group) group = static_cast<const CanvasGroup*>(c);
    }
    if (mask && mask->enabled()) {
        if (const RectTransform* rt = RectOf(o)) {
            Rect r = rt->rect();
            const PixelMap& m = mapping();
            // All four corners are mapped because the object may be rotated or mirrored. The clip
            // is then the upright box around them, larger than a rotated rect itself.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (Vector2 p :
                 {r.min(), r.max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
                SDL_FPoint q = m.Apply(p);
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
            // Edges round outward so partly covered pixels stay in: 10.3 to 20.2 gives x 10 and
            // width 21 - 10 = 11.
            SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
            box.w = std::max(0, static_cast<int>(std::ceil(x1)) - box.x);
            box.h = std::max(0, static_cast<int>(std::ceil(y1)) - box.y);
            if (_clipOn) {
                SDL_Rect both;
                // With no overlap the box becomes empty, and the check below drops the subtree.
                if (!SDL_IntersectRect(&box, &_clip, &both)) both = {box.x, box.y, 0, 0};
                box = both;
            }
            // Leaving here is fine for the shared state: neither the clip nor the group stack has
            // been touched yet.
            if (box.w <= 0 || box.h <= 0) return;  // nothing of the subtree shows
            // Quads already queued belong to the outer clip, so they must go out before the
            // renderer's clip changes.
            _painter.Flush();
            _clip = box;
            _clipOn = true;
            SDL_RenderSetClipRect(_renderer, &_clip);
            clipped = true;
        }
    }
    const bool grouped = group && group->enabled();
    // Pushed before the object's components are drawn, so the group fades its own object's
    // graphics as well as the children's.
    if (grouped) _groups.push_back({group->alpha, group->ignoreParentGroups});
    for (int i = 0; i < count; ++i) {
        const Component* c = o.GetComponentAt(i);
        if (c == transform) continue;
        TreeRole role = _roles.Of(*c).tree;
        if (role == TreeRole::None || !c->enabled() || c->IsDestroying()) continue;
        switch (role) {
            case TreeRole::Particles:
                // Particles take the view, not the object's map: DrawParticles composes the
                // transform itself, and only for systems not simulated in world space.
                DrawParticles(static_cast<const ParticleSystem&>(*c), view);
                break;
            case TreeRole::Figure:
                DrawFigure(static_cast<const Figure&>(*c), mapping());
                break;
            case TreeRole::Image:
                DrawImage(static_cast<const Image&>(*c), mapping());
                break;
            case TreeRole::Text:
                DrawText(static_cast<const Text&>(*c), mapping());
                break;
            case TreeRole::OtherGraphic:
            case TreeRole::None:
                break;
        }
    }
    // Children come after the object's own components and in sibling order, so later ones cover
    // earlier ones.
    for (int i = 0; i < o.childCount(); ++i) DrawTree(*o.GetChild(i), view);
    if (grouped) _groups.pop_back();
    if (clipped) {
        // The subtree's queued quads must be flushed while its clip is still set; only then is the
        // outer clip, or none, put back.
        _painter.Flush();
        _clip = outer;
        _clipOn = outerOn;
        SDL_RenderSetClipRect(_renderer, _clipOn ? &_clip : nullptr);
    }
}

void FrameDrawer::DrawImage(const Image& image, const PixelMap& map) {
    const RectTransform* rt = RectOf(image.gameObject());
    if (!rt) return;
    Rect r = rt->rect();
    SDL_Color tint = Tint(image);
    if (tint.a == 0 || r.width <= 0 || r.height <= 0) return;
    ++_stats.images;
    SDL_Texture* texture = nullptr;
    UvRect uv;
    SDL_Point pixels{};
    const Sprite* sprite = image.sprite.get();
    if (sprite && !SpriteUv(image.sprite, texture, uv, pixels))
        return;  // a missing picture (logged once)

    // Sliced images return from here, so preserveAspect and the fill settings have no effect on
    // them.
    if (sprite && image.type == Image::Type::Sliced) {
        for (const ImageQuad& q :
             SlicedQuads(r, uv, sprite->rect, sprite->border, sprite->pixelsPerUnit))
            Quad(texture, map, q.rect, q.uv, tint, pixels);
        return;
    }
    // Fitted before filling, so the fill amount is a share of the fitted rect.
    if (sprite && image.preserveAspect) r = PreserveAspect(r, sprite->rect);
    if (image.type == Image::Type::Filled) {
        float f = image.fillAmount();
        if (f <= 0) return;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            FillHorizontal(r, uv, f);
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            FillVertical(r, uv, f);
        } else if (f < 1) {
            // A full radial fill skips this branch and goes out as an ordinary quad below. A
            // partial one is not a rectangle, so it goes straight to the painter as a fan.
            std::vector<Vector2> points, uvs;
            RadialFan(r, uv, f, points, uvs);
            _painter.Fan(texture, map, points.data(), uvs.data(), static_cast<int>(points.size()),
                         tint);
            return;
        }
    }
    Quad(texture, map, r, uv, tint, pixels);
}

void FrameDrawer::DrawText(const Text& text, const PixelMap& map) {
    const RectTransform* rt = RectOf(text.gameObject());
    if (!rt || text.text().empty()) return;
    SDL_Color tint = Tint(text);
    if (tint.a == 0) return;
    ++_stats.texts;
    DrawTextLines(text.layout(), text.font(), text.fontSize(), text.alignment, rt->rect(), tint,
                  map);
}

void FrameDrawer::DrawTextLines(const TextLayout& layout, const std::string& font, float fontSize,
                                TextAlignment alignment, Rect r, SDL_Color tint,
                                const PixelMap& map) {
    // Glyphs are rasterised at the size they cover on the target, so they stay sharp.
    float scale = map.Scale();
    // A font size of 20 at scale 1.5 is rasterised at 30 pixels. Measured sizes are divided by the
    // scale further down, because the map multiplies by it again: 45 pixels become 30 local units.
    int pixelSize = static_cast<int>(std::lround(fontSize * scale));
    if (pixelSize <= 0 || scale <= 0) return;

    // Relies on the enum running row by row from the top left: 5 gives column 2, row 1, which is
    // right-aligned and vertically centred.
    int align = static_cast<int>(alignment);
    int column = align % 3, row = align / 3;  // 0 left/top, 1 centre, 2 right/bottom
    // Local y points up, so top is the upper edge of the whole text block. In a rect from 0 to 100
    // with a layout 40 high, it is 100, 70 or 40 for the three rows.
    float top = row == 0   ? r.y + r.height
                : row == 1 ? r.y + r.height / 2 + layout.height / 2
                           : r.y + layout.height;
    std::shared_ptr<const SpriteAtlas> sheet;
    for (const TextLine& line : layout.lines) {
        float left = column == 0   ? r.x
                     : column == 1 ? r.x + (r.width - line.width) / 2
                                   : r.x + r.width - line.width;
        float mid = top - layout.lineHeight / 2;
        for (const TextRun& run : line.runs) {
            if (run.spriteIndex >= 0) {
                // Loaded only when a line holds an inline sprite, then reused for the rest of this
                // call.
                if (!sheet) sheet = Resources::Load<SpriteAtlas>(Text::kInlineSheet);
                auto sprite = sheet ? sheet->GetSprite(std::to_string(run.spriteIndex)) : nullptr;
                SDL_Texture* texture = nullptr;
                UvRect uv;
                SDL_Point pixels{};
                // Skipping a run leaves a gap but shifts nothing, since each run carries its own
                // x.
                if (!sprite || !SpriteUv(sprite, texture, uv, pixels)) continue;
                // The height is capped by the font size and the width follows the sprite's shape:
                // a 64 by 32 sprite at height 20 is 40 wide, centred in its run.
                float h = std::min(layout.lineHeight, fontSize);
                float w =
                    sprite->rect.height > 0 ? h * sprite->rect.width / sprite->rect.height : h;
                // The sprite keeps the colour's alpha but not its hue.
                SDL_Color white{255, 255, 255, tint.a};
                Quad(texture, map, {left + run.x + (run.width - w) / 2, mid - h / 2, w, h}, uv,
                     white, pixels);
                continue;
            }
            const TextCache::Entry* e = _texts.Get(font, pixelSize, run.text);
            if (!e) continue;
            float w = static_cast<float>(e->width) / scale,
                  h = static_cast<float>(e->height) / scale;
            Quad(e->texture.get(), map, {left + run.x, mid - h / 2, w, h}, {}, tint,
                 {e->width, e->height});
        }
        top -= layout.lineHeight;
    }
}

}  // namespace Engine
