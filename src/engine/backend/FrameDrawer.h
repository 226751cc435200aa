#pragma once
// Draws one frame of the running scenes onto an SDL renderer, the same for
// the window and the offscreen target: first the world as the main camera
// sees it, then every root canvas in order of sortingOrder (ties: tree order,
// the active scene's before those kept across loads), each tree depth first
// in child order, so later
// siblings and layer containers are drawn above earlier ones. Images (simple,
// sliced, filled, preserved aspect) and texts (aligned and wrapped in their
// rect, inline sprites from the inline sheet) take their alpha from
// Graphic::EffectiveAlpha, which multiplies the transparency groups above.
// Sliders need no drawing of their own: their fill and handle are images.
// World sprites (sprite renderers and figures outside canvases) are drawn by
// SpriteRenderer::SortKey (sorting layer, then the sorting group's or their
// own order, then the order inside the group), ties in tree order. A figure
// sorts by the sorting group above it and draws its slots in slot order; on
// a UI element one figure unit is 100 canvas units (a sprite's native size).
// Owned by a display backend; the textures it caches live with it.

#include <array>
#include <vector>

#include "engine/backend/Painter.h"
#include "engine/backend/TextCache.h"
#include "engine/backend/TextureCache.h"

namespace Engine {

class Canvas;
class Component;
class Figure;
class GameObject;
class SpriteRenderer;
class Image;
class Text;
struct Sprite;

struct FrameStats {
    int images = 0;
    int texts = 0;
    int worldSprites = 0;
    int drawCalls = 0;
};

class FrameDrawer {
public:
    explicit FrameDrawer(SDL_Renderer* renderer);

    // Clears the target to the background colour and draws the frame.
    void Draw();
    const FrameStats& lastFrame() const { return _stats; }
    TextCache& texts() { return _texts; }

    // Background where nothing is drawn.
    SDL_Color background{0, 0, 0, 255};

private:
    void DrawWorld();
    void DrawCanvas(const Canvas& canvas);
    void DrawTree(const GameObject& o, const PixelMap& view);
    void DrawImage(const Image& image, const PixelMap& map);
    void DrawText(const Text& text, const PixelMap& map);
    void DrawSprite(const SpriteRenderer& sprite, const PixelMap& map);
    void DrawFigure(const Figure& figure, const PixelMap& map);
    void CollectWorld(const GameObject& o);
    // The sprite's texture and its texture coordinates; false when it has no picture.
    bool SpriteUv(const Sprite& sprite, SDL_Texture*& texture, UvRect& uv);

    SDL_Renderer* _renderer;
    Painter _painter;
    TextureCache _textures;
    TextCache _texts;
    FrameStats _stats;
    struct WorldItem {
        int layer, order, groupOrder, sequence;
        const Component* item;
    };
    std::vector<WorldItem> _world;    // reused each frame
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
};

}  // namespace Engine
