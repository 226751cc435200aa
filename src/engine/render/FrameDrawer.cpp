// The frame, its world pass (sprites, figures, particles, world texts) and
// what every pass uses. The other passes: FrameCollect.cpp (collection and
// sort), FrameCanvas.cpp (the canvas pass), FrameCopies.cpp (quads as copies
// and the sprites' copy memo).

#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <tuple>

#include "engine/figure/Figure.h"
#include "engine/figure/ParticleSystem.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/FrameMaps.h"
#include "engine/render/ImageGeometry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WorldText.h"

namespace Engine {

// World -> target pixels for a camera (y flips: the target's origin is top-left).
PixelMap CameraView(const Camera& cam) {
    Vector3 c = cam.transform().position();
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    float halfH = cam.orthographicSize > 0 ? cam.orthographicSize : 1;
    float halfW = halfH * w / h;
    float kx = 0.5f * w / halfW, ky = 0.5f * h / halfH;
    return {kx, 0, 0, -ky, w / 2 - kx * c.x, h / 2 + ky * c.y};
}

// Screen pixels (y up) -> target pixels: an overlay canvas.
PixelMap OverlayView() {
    return {1, 0, 0, -1, 0, static_cast<float>(Screen::height)};
}

FrameDrawer::FrameDrawer(SDL_Renderer* renderer)
    : _renderer(renderer), _painter(renderer), _textures(renderer), _texts(renderer) {
    SDL_RendererInfo info{};
    _copies = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void FrameDrawer::UseSoftwareTarget(SDL_Surface* target) {
    _soft = target ? std::make_unique<SoftBlitter>(_renderer, target) : nullptr;
    _painter.SetSoftBlitter(_soft.get());
}

void FrameDrawer::Draw() {
    _stats = {};
    int callsBefore = _painter.drawCalls() + _copyCalls;
    _painter.Clear(background);
    ++_frame;
    const Camera* cam = Camera::main();
    _worldCollected.clear();
    _uiCollected.clear();
    Runtime& rt = Runtime::Current();
    std::uint32_t mask = cam ? cam->cullingMask : 0;
    for (Scene* scene : {&rt.activeScene(), &rt.persistentScene()})
        for (int i = 0; i < scene->rootCount(); ++i)
            CollectWorld(*scene->GetRoot(i), mask, nullptr);
    SortWorld(_worldCollected, _worldPrevious, _world);
    SortWorld(_uiCollected, _uiPrevious, _uiWorld);
    if (cam) {
        PixelMap view = CameraView(*cam);
        // Memos follow the sorted list: the same items in the same order
        // find their own.
        if (_spriteMemos.size() != _world.size()) _spriteMemos.resize(_world.size());
        for (std::size_t i = 0; i < _world.size(); ++i) {
            const WorldItem& w = _world[i];
            if (w.role == WorldRole::Sprite)
                DrawSprite(static_cast<const SpriteRenderer&>(*w.item),
                           Compose(view, w.transform->LocalToWorld()), &_spriteMemos[i]);
            else
                DrawWorldItem(w, view);
        }
    }

    _canvases.clear();
    for (const Canvas* c : Canvas::allCanvases()) {
        // A nested canvas is drawn with its parent's tree.
        GameObject* parent = c->gameObject().parent();
        if ((parent && parent->rectTransform()) || !c->isActiveAndEnabled()) continue;
        _canvases.push_back({c->sortingOrder, TreeOrder(c->gameObject()), c});
    }
    std::sort(_canvases.begin(), _canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return std::tie(a.sortingOrder, a.tree) < std::tie(b.sortingOrder, b.tree);
    });
    // World objects on the UI layer stay where the main camera shows them
    // (lifted in place; the UI camera's view may differ) but are drawn
    // between the canvases by sorting order: after every canvas of an order
    // up to theirs. Without a main camera the first canvas camera sees them.
    const Camera* uiCam = cam;
    for (std::size_t i = 0; !uiCam && i < _canvases.size(); ++i)
        uiCam = _canvases[i].canvas->camera();
    PixelMap uiView = uiCam ? CameraView(*uiCam) : PixelMap{};
    int below = INT_MIN;
    for (const CanvasEntry& c : _canvases) {
        if (uiCam) DrawUiWorld(below, c.sortingOrder, uiView);
        DrawCanvas(*c.canvas);
        below = c.sortingOrder;
    }
    if (uiCam) DrawUiWorld(below, INT_MAX, uiView);
    _painter.Flush();
    _texts.EndFrame();
    if (_soft) _soft->EndFrame();
    _stats.drawCalls = _painter.drawCalls() + _copyCalls - callsBefore;
}

void FrameDrawer::DrawUiWorld(int fromOrder, int beforeOrder, const PixelMap& view) {
    for (const WorldItem& w : _uiWorld)
        if (w.order >= fromOrder && (w.order < beforeOrder || beforeOrder == INT_MAX))
            DrawWorldItem(w, view);
}

void FrameDrawer::DrawWorldItem(const WorldItem& w, const PixelMap& view) {
    if (w.role == WorldRole::Particles)
        return DrawParticles(static_cast<const ParticleSystem&>(*w.item), view);
    PixelMap map = Compose(view, w.transform->LocalToWorld());
    if (w.role == WorldRole::Sprite)
        DrawSprite(static_cast<const SpriteRenderer&>(*w.item), map);
    else if (w.role == WorldRole::Text)
        DrawWorldText(static_cast<const WorldText&>(*w.item), map);
    else
        DrawFigure(static_cast<const Figure&>(*w.item), map);
}

void FrameDrawer::DrawParticles(const ParticleSystem& ps, const PixelMap& view) {
    const auto& particles = ps.particles();
    if (particles.empty()) return;
    // World particles carry world positions; local ones move with the object.
    PixelMap map = ps.main.simulationSpace == ParticleSystem::SimulationSpace::World
                       ? view
                       : Compose(view, ps.transform().LocalToWorld());
    SDL_Texture* texture = nullptr;
    UvRect uv;
    SDL_Point pixels{};
    float aspect = 1;
    if (const Sprite* sprite = ps.sprite.get()) {
        if (!SpriteUv(ps.sprite, texture, uv, pixels)) return;
        if (sprite->rect.height > 0 && sprite->rect.width > 0)
            aspect = sprite->rect.width / sprite->rect.height;
    }
    for (const ParticleSystem::Particle& p : particles) {
        SDL_Color tint = Bytes(ps.ColorOf(p));
        float h = ps.SizeOf(p);
        if (tint.a == 0 || h <= 0) continue;
        ++_stats.particles;
        if (!texture) {
            // Without a sprite a particle is a round dot: a fan around its centre.
            constexpr int kSides = 16;
            std::array<Vector2, kSides + 2> points;
            std::array<Vector2, kSides + 2> uvs{};
            points[0] = {p.position.x, p.position.y};
            for (int k = 0; k <= kSides; ++k) {
                float a = static_cast<float>(k) * 6.28318530718f / kSides;
                points[static_cast<std::size_t>(k + 1)] = {p.position.x + std::cos(a) * h / 2,
                                                           p.position.y + std::sin(a) * h / 2};
            }
            _painter.Fan(nullptr, map, points.data(), uvs.data(), kSides + 2, tint);
            continue;
        }
        float w = h * aspect;
        Quad(texture, map, {p.position.x - w / 2, p.position.y - h / 2, w, h}, uv, tint, pixels);
    }
}

void FrameDrawer::DrawWorldText(const WorldText& text, const PixelMap& map) {
    if (text.text().empty() || text.fontSize() <= 0) return;
    SDL_Color tint = Bytes(text.color);
    if (tint.a == 0) return;
    // The layout is made at kLayoutSize: scale it down to the text's world size.
    float k = text.fontSize() / WorldText::kLayoutSize;
    PixelMap scaled{map.a * k, map.b * k, map.c * k, map.d * k, map.tx, map.ty};
    Rect r = text.LocalRect();
    r = {r.x / k, r.y / k, r.width / k, r.height / k};
    ++_stats.texts;
    DrawTextLines(text.layout(), text.font(), WorldText::kLayoutSize, TextAlignment::Center, r,
                  tint, scaled);
}

void FrameDrawer::DrawFigure(const Figure& figure, const PixelMap& objectMap) {
    const auto& bones = figure.bones();
    if (bones.empty()) return;
    // World units of the figure; on a canvas one unit spans a sprite's native size.
    float unit = RectOf(figure.gameObject()) ? kReferencePixelsPerUnit : 1;
    PixelMap root = objectMap;
    float sx = unit * figure.skeletonScaleX, sy = unit * figure.skeletonScaleY;
    root = {root.a * sx, root.b * sx, root.c * sy, root.d * sy, root.tx, root.ty};
    _boneMaps.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const FigureBone& b = *bones[i];
        const PixelMap& parent =
            b.parent >= 0 && static_cast<std::size_t>(b.parent) < i ? _boneMaps[b.parent] : root;
        float rad = (b.rotation + b.animRotation) * 3.14159265f / 180.0f;
        float cs = std::cos(rad), sn = std::sin(rad);
        float bx = b.scaleX * b.animScaleX, by = b.scaleY * b.animScaleY;
        Transform::Affine local;
        local.a = cs * bx, local.b = sn * bx, local.c = -sn * by, local.d = cs * by;
        local.tx = b.x + b.animX, local.ty = b.y + b.animY;
        _boneMaps[i] = Compose(parent, local);
    }
    for (const auto& slot : figure.slots()) {
        const Sprite* sprite = slot->sprite.get();
        SDL_Color tint = Bytes(slot->color);
        if (!sprite || tint.a == 0 || slot->bone < 0 ||
            static_cast<std::size_t>(slot->bone) >= bones.size())
            continue;
        SDL_Texture* texture = nullptr;
        UvRect uv;
        SDL_Point pixels{};
        if (!SpriteUv(slot->sprite, texture, uv, pixels)) continue;
        Vector2 size = sprite->worldSize();
        Quad(texture, _boneMaps[slot->bone],
             {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y}, uv, tint,
             pixels);
    }
    ++_stats.worldSprites;
}

const RectTransform* FrameDrawer::RectOf(const GameObject& o) {
    const Transform& t = o.transform();
    return _roles.Of(t).rect ? static_cast<const RectTransform*>(&t) : nullptr;
}

SDL_Color FrameDrawer::Tint(const Graphic& g) const {
    Color c = g.color;
    // Nearest group first, as the groups multiply going up.
    for (auto it = _groups.rbegin(); it != _groups.rend(); ++it) {
        c.a *= it->alpha;
        if (it->ignoreParents) break;
    }
    return Bytes(c);
}

bool FrameDrawer::SpriteUv(const std::shared_ptr<const Sprite>& owned, SDL_Texture*& texture,
                           UvRect& uv, SDL_Point& size) {
    const Sprite& sprite = *owned;
    if (_spriteTextures.size() >= 4096) PruneSpriteTextures();
    bool fresh = false;
    SpriteTexture& known = _spriteTextures.Find(&sprite, fresh);
    // The same address may hold another sprite now: the owner tells (it
    // stays alive while the entry watches it, so it is not reused).
    if (fresh || known.owner.owner_before(owned) || owned.owner_before(known.owner)) {
        known.owner = owned;
        known.texture = _textures.Get(sprite.file);
        known.width = known.height = 0;
        if (known.texture)
            SDL_QueryTexture(known.texture, nullptr, nullptr, &known.width, &known.height);
    }
    texture = known.texture;
    if (!texture) return false;
    size = {known.width, known.height};
    int tw = sprite.textureWidth, th = sprite.textureHeight;
    if (tw <= 0 || th <= 0) tw = known.width, th = known.height;
    uv = TextureUv(sprite.rect, tw, th);
    return true;
}

void FrameDrawer::PruneSpriteTextures() {
    _spriteTextures.Rebuild([](const SpriteTexture& t) { return !t.owner.expired(); });
    if (_spriteTextures.size() >= 2048)
        _spriteTextures.Rebuild([](const SpriteTexture&) { return false; });
}

}  // namespace Engine
