#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/figure/Figure.h"
#include "engine/figure/ParticleSystem.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/object/RectTransform.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace Engine {

namespace {

// Canvas units per sprite pixel at 100 pixels per unit (as Image's native size).
constexpr float kReferencePixelsPerUnit = 100;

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

PixelMap Compose(const PixelMap& o, const Transform::Affine& i) {
    return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
            o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

// ToSdl, without rounding for the usual untinted white.
SDL_Color Bytes(Color c) {
    if (c == Color{}) return {255, 255, 255, 255};
    return ToSdl(c);
}

// Point where a ray from the centre at `angle` (radians, 0 up, clockwise) leaves `r`.
Vector2 RayToEdge(Rect r, float angle) {
    Vector2 c = r.center();
    float dx = std::sin(angle), dy = std::cos(angle);
    float hw = r.width / 2, hh = r.height / 2;
    float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
    float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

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

void FrameDrawer::PruneSpriteTextures() {
    _spriteTextures.Rebuild([](const SpriteTexture& t) { return !t.owner.expired(); });
    if (_spriteTextures.size() >= 2048)
        _spriteTextures.Rebuild([](const SpriteTexture&) { return false; });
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

FrameDrawer::TreeKey FrameDrawer::TreeOrder(const GameObject& o) {
    // Sibling indices from the root down; paths deeper than the key compare
    // by their upper part (canvases sit near the roots).
    int depth = 0;
    const GameObject* root = &o;
    for (; root->parent(); root = root->parent()) ++depth;
    TreeKey key;
    key.fill(-1);
    for (const GameObject* p = &o; p; p = p->parent(), --depth)
        if (depth < kTreeDepth) key[static_cast<std::size_t>(depth)] = p->GetSiblingIndex();
    // Objects kept across loads come after the active scene's.
    if (root->scene() == &Runtime::Current().persistentScene()) key[0] += 1 << 20;
    return key;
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

void FrameDrawer::SortWorld(std::vector<WorldItem>& collected, std::vector<WorldItem>& previous,
                            std::vector<WorldItem>& sorted) {
    if (collected != previous) {
        sorted = collected;
        std::sort(sorted.begin(), sorted.end(), [](const WorldItem& a, const WorldItem& b) {
            return std::tie(a.layer, a.order, a.groupOrder, a.sequence) <
                   std::tie(b.layer, b.order, b.groupOrder, b.sequence);
        });
    }
    collected.swap(previous);
}

int FrameDrawer::LayerValue(std::string_view name) {
    for (LayerMemo& m : _layers) {
        // Names are short: compared in line rather than through memcmp.
        if (m.name.size() != name.size() || !std::equal(name.begin(), name.end(), m.name.begin()))
            continue;
        if (m.frame != _frame) m.value = SortingLayer::Value(name), m.frame = _frame;
        return m.value;
    }
    if (_layers.size() >= 32) _layers.clear();  // names made on the fly: keep the list short
    _layers.push_back({std::string(name), SortingLayer::Value(name), _frame});
    return _layers.back().value;
}

void FrameDrawer::CollectWorld(const GameObject& o, std::uint32_t mask, const SortingGroup* group) {
    if (!o.activeInHierarchy()) return;
    const bool ui = o.layer() == Layers::kUI;
    const bool seen = ui || (mask & Layers::Bit(o.layer()));
    std::vector<WorldItem>& list = ui ? _uiCollected : _worldCollected;
    const std::size_t start = list.size();
    const SortingGroup* own = nullptr;
    const int count = o.componentCount();
    const Component* transform = &o.transform();
    for (int i = 0; i < count; ++i) {
        const Component* c = o.GetComponentAt(i);
        if (c == transform) continue;  // draws nothing: its memory is left unread here
        if (c->IsDestroying()) continue;
        const ComponentRole role = _roles.Of(*c);
        if (role.canvas) {  // canvases draw their own
            list.resize(start);
            return;
        }
        if (role.sortingGroup && !own) own = static_cast<const SortingGroup*>(c);
        if (seen && role.world != WorldRole::None && c->enabled())
            list.push_back({0, 0, 0, 0, c, &o.transform(), role.world});
    }
    if (own) group = own;
    // Keys once the object's own group is known. A disabled nearest group
    // leaves the renderers their own order.
    const bool grouped = group && group->enabled();
    for (std::size_t i = start; i < list.size(); ++i) {
        WorldItem& w = list[i];
        std::string_view layer = "Default";
        int order = 0;
        switch (w.role) {
            case WorldRole::None:
            case WorldRole::Figure:  // sorts by the group above it, slots in slot order
                break;
            case WorldRole::Sprite: {
                const auto* sr = static_cast<const SpriteRenderer*>(w.item);
                layer = sr->sortingLayerName, order = sr->sortingOrder;
                break;
            }
            case WorldRole::Particles: {
                const auto* ps = static_cast<const ParticleSystem*>(w.item);
                layer = ps->sortingLayerName, order = ps->sortingOrder;
                break;
            }
            case WorldRole::Text: {
                const auto* wt = static_cast<const WorldText*>(w.item);
                layer = wt->sortingLayerName, order = wt->sortingOrder;
                break;
            }
        }
        if (grouped)
            w.layer = LayerValue(group->sortingLayerName), w.order = group->sortingOrder,
            w.groupOrder = w.role == WorldRole::Figure ? 0 : order;
        else
            w.layer = LayerValue(layer), w.order = order, w.groupOrder = 0;
        w.sequence = static_cast<int>(i);
    }
    for (int i = 0; i < o.childCount(); ++i) CollectWorld(*o.GetChild(i), mask, group);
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

void FrameDrawer::DrawCanvas(const Canvas& canvas) {
    const Camera* cam = canvas.camera();
    if (canvas.renderMode == Canvas::RenderMode::CameraSpace && !cam) return;  // nothing sees it
    // Groups above the canvas root apply to it as well (nearest last on the stack).
    _groups.clear();
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled())
            _groups.push_back({g->alpha, g->ignoreParentGroups});
    std::reverse(_groups.begin(), _groups.end());
    DrawTree(canvas.gameObject(), cam ? CameraView(*cam) : OverlayView());
}

void FrameDrawer::DrawTree(const GameObject& o, const PixelMap& view) {
    if (!o.activeInHierarchy()) return;
    bool mapped = false;
    PixelMap map;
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
        if (role.mask && !mask) mask = static_cast<const RectMask*>(c);
        if (role.canvasGroup && !group) group = static_cast<const CanvasGroup*>(c);
    }
    if (mask && mask->enabled()) {
        if (const RectTransform* rt = RectOf(o)) {
            Rect r = rt->rect();
            const PixelMap& m = mapping();
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (Vector2 p :
                 {r.min(), r.max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
                SDL_FPoint q = m.Apply(p);
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
            SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
            box.w = std::max(0, static_cast<int>(std::ceil(x1)) - box.x);
            box.h = std::max(0, static_cast<int>(std::ceil(y1)) - box.y);
            if (_clipOn) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&box, &_clip, &both)) both = {box.x, box.y, 0, 0};
                box = both;
            }
            if (box.w <= 0 || box.h <= 0) return;  // nothing of the subtree shows
            _painter.Flush();
            _clip = box;
            _clipOn = true;
            SDL_RenderSetClipRect(_renderer, &_clip);
            clipped = true;
        }
    }
    const bool grouped = group && group->enabled();
    if (grouped) _groups.push_back({group->alpha, group->ignoreParentGroups});
    for (int i = 0; i < count; ++i) {
        const Component* c = o.GetComponentAt(i);
        if (c == transform) continue;
        TreeRole role = _roles.Of(*c).tree;
        if (role == TreeRole::None || !c->enabled() || c->IsDestroying()) continue;
        switch (role) {
            case TreeRole::Particles:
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
    for (int i = 0; i < o.childCount(); ++i) DrawTree(*o.GetChild(i), view);
    if (grouped) _groups.pop_back();
    if (clipped) {
        _painter.Flush();
        _clip = outer;
        _clipOn = outerOn;
        SDL_RenderSetClipRect(_renderer, _clipOn ? &_clip : nullptr);
    }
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
    Rect r = sprite.rect;
    if (r.width <= 0 || r.height <= 0) r = {0, 0, static_cast<float>(tw), static_cast<float>(th)};
    uv = {r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th};
    return true;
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

    if (sprite && image.type == Image::Type::Sliced) {
        float unit = kReferencePixelsPerUnit /
                     (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : kReferencePixelsPerUnit);
        float l = sprite->border[0] * unit, b = sprite->border[1] * unit;
        float rr = sprite->border[2] * unit, t = sprite->border[3] * unit;
        // Borders wider than the rect shrink together, as the rect does.
        if (l + rr > r.width) {
            float k = r.width / (l + rr);
            l *= k, rr *= k;
        }
        if (b + t > r.height) {
            float k = r.height / (b + t);
            b *= k, t *= k;
        }
        Rect px = sprite->rect;
        float du = (uv.u1 - uv.u0) / (px.width > 0 ? px.width : 1);
        float dv = (uv.v1 - uv.v0) / (px.height > 0 ? px.height : 1);
        float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
        float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
        float us[4] = {uv.u0, uv.u0 + sprite->border[0] * du, uv.u1 - sprite->border[2] * du,
                       uv.u1};
        // v grows downwards in the texture: the bottom row of the rect is v1.
        float vs[4] = {uv.v1, uv.v1 - sprite->border[1] * dv, uv.v0 + sprite->border[3] * dv,
                       uv.v0};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                Quad(texture, map, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                     {us[col], vs[row + 1], us[col + 1], vs[row]}, tint, pixels);
        return;
    }
    if (sprite && image.preserveAspect && sprite->rect.height > 0 && sprite->rect.width > 0) {
        float aspect = sprite->rect.width / sprite->rect.height;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        }
    }
    if (image.type == Image::Type::Filled) {
        float f = image.fillAmount();
        if (f <= 0) return;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            uv.u1 = uv.u0 + (uv.u1 - uv.u0) * f;
            r.width *= f;
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            uv.v0 = uv.v1 - (uv.v1 - uv.v0) * f;
            r.height *= f;
        } else if (f < 1) {
            // Radial: clockwise from the top, a fan through the rect's corners.
            constexpr float kTwoPi = 6.28318530718f;
            float end = f * kTwoPi;
            std::vector<float> angles;
            for (int k = 0; k <= 64; ++k) angles.push_back(end * static_cast<float>(k) / 64);
            for (Vector2 corner :
                 {Vector2{1, 1}, Vector2{1, -1}, Vector2{-1, -1}, Vector2{-1, 1}}) {
                float a = std::atan2(corner.x * r.width, corner.y * r.height);
                if (a < 0) a += kTwoPi;
                if (a < end) angles.push_back(a);
            }
            std::sort(angles.begin(), angles.end());
            std::vector<Vector2> points{r.center()}, uvs;
            for (float a : angles) points.push_back(RayToEdge(r, a));
            for (Vector2 p : points)
                uvs.push_back({uv.u0 + (p.x - r.x) / r.width * (uv.u1 - uv.u0),
                               uv.v0 + (r.y + r.height - p.y) / r.height * (uv.v1 - uv.v0)});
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
    int pixelSize = static_cast<int>(std::lround(fontSize * scale));
    if (pixelSize <= 0 || scale <= 0) return;

    int align = static_cast<int>(alignment);
    int column = align % 3, row = align / 3;  // 0 left/top, 1 centre, 2 right/bottom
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
                if (!sheet) sheet = Resources::Load<SpriteAtlas>(Text::kInlineSheet);
                auto sprite = sheet ? sheet->GetSprite(std::to_string(run.spriteIndex)) : nullptr;
                SDL_Texture* texture = nullptr;
                UvRect uv;
                SDL_Point pixels{};
                if (!sprite || !SpriteUv(sprite, texture, uv, pixels)) continue;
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
