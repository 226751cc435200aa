#pragma once
// Draws one frame of the running scenes onto an SDL renderer, the same for
// the window and the offscreen target: first the world as the main camera
// sees it, then every root canvas in order of sortingOrder (ties: tree order,
// the active scene's before those kept across loads), each tree depth first
// in child order, so later
// siblings and layer containers are drawn above earlier ones. Images (simple,
// sliced, filled, preserved aspect) and texts (aligned and wrapped in their
// rect, inline sprites from the inline sheet) take their alpha as
// Graphic::EffectiveAlpha gives it, multiplying the transparency groups above.
// Sliders need no drawing of their own: their fill and handle are images.
// World renderers outside canvases (sprites, figures, particle systems and
// world texts) are drawn by the main camera when their object's layer is in
// its culling mask, by RendererSortKey (sorting layer, then the sorting
// group's or their own order, then the order inside the group), ties in tree
// order. Those on the "UI" layer stay where the main camera shows them but
// are drawn in the canvas pass, after every canvas whose sorting
// order is at most their order and before the others (so a sorting order of
// 1 puts them between a UI canvas of order 0 and a temp canvas of order 10);
// among themselves they keep the same sort. Particle systems draw each live
// particle as a quad of its sprite (a round dot without one), tinted by
// its colour over life; on a UI element they draw in tree order. A figure
// sorts by the sorting group above it and draws its slots in slot order; on
// a UI element one figure unit is 100 canvas units (a sprite's native size).
// A RectMask clips its subtree to its rect (the renderer's clip rectangle).
// A steady frame stays cheap: what to do with a component is known by its
// type, groups are found on the way down the tree, last frame's sort is kept
// when the world items did not change, and textures are found by sprite.
// Owned by a display backend; the textures it caches live with it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ComponentRoles.h"
#include "engine/render/Painter.h"
#include "engine/render/PointerTable.h"
#include "engine/render/SoftBlitter.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace Engine {

class Canvas;
class Graphic;
class RectTransform;
class Component;
class Figure;
class GameObject;
class ParticleSystem;
class SortingGroup;
class SpriteRenderer;
class Image;
class Text;
class Transform;
class WorldText;
struct Sprite;
struct TextLayout;
enum class TextAlignment;

struct FrameStats {
    int images = 0;
    int texts = 0;
    int worldSprites = 0;
    int particles = 0;
    int drawCalls = 0;
};

class FrameDrawer {
public:
    explicit FrameDrawer(SDL_Renderer* renderer);
    // For a software renderer drawing into `target`: axis-aligned sprites,
    // images and texts are blitted from cached scaled copies.
    void UseSoftwareTarget(SDL_Surface* target);

    // On a software renderer without the soft blitter (a window without a
    // GPU), axis-aligned textured quads go out as SDL_RenderCopyF (Ex when
    // flipped): SDL's software renderer turns their triangles into the same
    // copies, at a cost. On by default there; off sends every quad to the
    // painter as triangles.
    void SetQuadCopies(bool on) { _copies = on; }

    // Clears the target to the background colour and draws the frame.
    void Draw();
    const FrameStats& lastFrame() const { return _stats; }
    TextCache& texts() { return _texts; }

    // Background where nothing is drawn.
    SDL_Color background{0, 0, 0, 255};

private:
    struct WorldItem {
        int layer, order, groupOrder, sequence;
        const Component* item;
        const Transform* transform;  // the item's object's
        WorldRole role;
        bool operator==(const WorldItem&) const = default;
    };
    // A textured or plain quad, through the painter or as a copy (SetQuadCopies).
    // `size`: the texture's pixel size when the caller knows it (a copy needs
    // it); {0, 0} asks SDL.
    void Quad(SDL_Texture* texture, const PixelMap& map, const Rect& r, const UvRect& uv,
              SDL_Color tint, SDL_Point size = {0, 0});
    // A quad as one SDL copy, worked out once and sent as often as it stays the same.
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        int flip = 0;  // SDL_RendererFlip
        SDL_Color tint{};
    };
    // How Quad sends a quad: through the painter, as `copy`, or not at all.
    enum class Plan : std::uint8_t { Painter, Copy, Nothing };
    Plan PlanQuad(SDL_Texture* texture, const PixelMap& map, const Rect& r, const UvRect& uv,
                  SDL_Color tint, SDL_Point size, Copy& copy) const;
    void Send(const Copy& copy);
    // `group`: the nearest sorting group above `o` (as GetComponentInParent finds it).
    void CollectWorld(const GameObject& o, std::uint32_t mask, const SortingGroup* group);
    // Sorts this frame's `collected` items into `sorted`; when they are the
    // same as last frame's (`previous`), last frame's order stands.
    static void SortWorld(std::vector<WorldItem>& collected, std::vector<WorldItem>& previous,
                          std::vector<WorldItem>& sorted);
    // The object's RectTransform, or null.
    const RectTransform* RectOf(const GameObject& o);
    // The graphic's colour with its alpha multiplied by the transparency
    // groups above it (as Graphic::EffectiveAlpha; the groups are tracked
    // while the tree is drawn).
    SDL_Color Tint(const Graphic& g) const;
    // SortingLayer::Value, asked once per name and frame.
    int LayerValue(std::string_view name);
    void DrawWorldItem(const WorldItem& w, const PixelMap& view);
    // UI-layer world items of sorting order in [fromOrder, beforeOrder) (INT_MAX: no end).
    void DrawUiWorld(int fromOrder, int beforeOrder, const PixelMap& view);
    void DrawParticles(const ParticleSystem& ps, const PixelMap& view);
    void DrawWorldText(const WorldText& text, const PixelMap& map);
    void DrawTextLines(const TextLayout& layout, const std::string& font, float fontSize,
                       TextAlignment alignment, Rect r, SDL_Color tint, const PixelMap& map);
    void DrawCanvas(const Canvas& canvas);
    void DrawTree(const GameObject& o, const PixelMap& view);
    void DrawImage(const Image& image, const PixelMap& map);
    void DrawText(const Text& text, const PixelMap& map);
    // `memo`: this item's copy from last frame, reused when nothing it was
    // made from changed, and remade otherwise.
    struct SpriteMemo;
    void DrawSprite(const SpriteRenderer& sprite, const PixelMap& map, SpriteMemo* memo = nullptr);
    void DrawFigure(const Figure& figure, const PixelMap& map);
    // The sprite's texture, its texture coordinates and the texture's pixel
    // size; false when it has no picture.
    bool SpriteUv(const std::shared_ptr<const Sprite>& sprite, SDL_Texture*& texture, UvRect& uv,
                  SDL_Point& size);
    // Forgets sprites that are gone, and everything when still too many.
    void PruneSpriteTextures();

    SDL_Renderer* _renderer;
    std::unique_ptr<SoftBlitter> _soft;
    bool _copies = false;
    int _copyCalls = 0;
    Painter _painter;
    TextureCache _textures;
    TextCache _texts;
    FrameStats _stats;
    ComponentRoles _roles;
    std::uint64_t _frame = 0;
    struct LayerMemo {
        std::string name;
        int value;
        std::uint64_t frame;  // when value was read
    };
    std::vector<LayerMemo> _layers;
    // Texture of each sprite drawn, so a draw needs no lookup by file name.
    // A sprite's file is taken as fixed once it is drawn.
    struct SpriteTexture {
        std::weak_ptr<const Sprite> owner;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    PointerTable<Sprite, SpriteTexture> _spriteTextures;
    // World items (and those on the UI layer) sorted for drawing, as
    // collected this frame and the frame before; all reused each frame.
    std::vector<WorldItem> _world, _worldCollected, _worldPrevious;
    // Each world sprite's copy as last drawn, by its place in `_world`, with
    // what it was made from (copies only: SetQuadCopies on, no soft blitter).
    // The sprite is watched, so a new sprite at an old one's address is told
    // apart; its fields are compared, as a sprite may be changed in place.
    struct SpriteMemo {
        const SpriteRenderer* renderer = nullptr;  // null: nothing kept
        const Sprite* spriteAddress = nullptr;
        std::weak_ptr<const Sprite> sprite;
        PixelMap map;
        Color color;
        bool flipX = false, flipY = false;
        int textureWidth = 0, textureHeight = 0;
        Rect rect;
        Vector2 pivot;
        float pixelsPerUnit = 0;
        Plan plan = Plan::Nothing;
        Copy copy;
    };
    std::vector<SpriteMemo> _spriteMemos;
    std::vector<WorldItem> _uiWorld, _uiCollected, _uiPrevious;
    std::vector<PixelMap> _boneMaps;  // reused per figure
    static constexpr int kTreeDepth = 8;
    using TreeKey = std::array<int, kTreeDepth>;
    static TreeKey TreeOrder(const GameObject& o);
    struct CanvasEntry {
        int sortingOrder;
        TreeKey tree;
        const Canvas* canvas;
    };
    std::vector<CanvasEntry> _canvases;  // reused each frame
    // Enabled transparency groups from the canvas root down to the object
    // being drawn.
    struct Group {
        float alpha;
        bool ignoreParents;
    };
    std::vector<Group> _groups;
    // The clip of the RectMasks being drawn (target pixels).
    SDL_Rect _clip{};
    bool _clipOn = false;
};

}  // namespace Engine
