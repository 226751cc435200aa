#pragma once
// A sprite drawn in the world at its object's transform, tinted, optionally
// flipped, ordered by sorting layer and order — or, when a SortingGroup sits
// on it or above it, by that group's layer and order (the whole group then
// draws together). Drawing backends read these; SortKey gives the order.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/resource/Assets.h"

namespace Engine {

// Named sorting layers, drawn in the order of their values ("Default" 0, "UI" 100).
struct SortingLayer {
    // Value of a layer; unknown names count as "Default".
    static int Value(std::string_view name);
    // Adds or moves a layer (scenes that need more layers).
    static void Define(std::string name, int value);
};

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

protected:
    bool ReceivesFrameHooks() const override { return false; }
};

class SpriteRenderer : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Loads the sprite at a resource path; false (logged by the store) when absent.
    bool SetSprite(std::string_view path);
    // Drawn size in world units, scale included.
    Vector2 WorldSize() const;

    struct Key {
        int layer = 0;
        int order = 0;
        int groupOrder = 0;  // order inside the group
        auto operator<=>(const Key&) const = default;
    };
    // Draw order: lower keys first (then tree order on ties).
    Key SortKey() const;

protected:
    bool ReceivesFrameHooks() const override { return false; }
};

// Draw order of any world renderer on `o` (sprites, particles, world texts):
// the SortingGroup above it when enabled, else its own layer and order.
SpriteRenderer::Key RendererSortKey(const GameObject& o, std::string_view sortingLayerName,
                                    int sortingOrder);

}  // namespace Engine
