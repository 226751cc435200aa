/*
 * Computes the sort keys of world renderers and the size of a sprite in the world. Layer names
 * become numbers through one shared table, so a later SortingLayer::Define changes the keys
 * computed from then on.
 */
#include "engine/figure/SpriteRenderer.h"

#include <cmath>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resource/Resources.h"

namespace Engine {

namespace {
// Built on first use, so it is ready whenever Value or Define is called.
std::map<std::string, int, std::less<>>& Layers() {
    static std::map<std::string, int, std::less<>> s_layers{{"Default", 0}, {"UI", 100}};
    return s_layers;
}
}  // namespace

int SortingLayer::Value(std::string_view name) {
    auto it = Layers().find(name);
    return it == Layers().end() ? 0 : it->second;
}

void SortingLayer::Define(std::string name, int value) {
    Layers()[std::move(name)] = value;
}

bool SpriteRenderer::SetSprite(std::string_view path) {
    sprite = Resources::Load<Sprite>(path);
    return sprite != nullptr;
}

Vector2 SpriteRenderer::WorldSize() const {
    if (!sprite) return {};
    Vector3 s = transform().lossyScale();
    Vector2 w = sprite->worldSize();
    return {w.x * std::fabs(s.x), w.y * std::fabs(s.y)};
}

// With a group on layer "UI" with order 2, a renderer of order 5 gets {100, 2, 5}; without one on
// "Default" it gets {0, 5, 0}.
SpriteRenderer::Key RendererSortKey(const GameObject& o, std::string_view layer, int order) {
    if (const auto* g = o.GetComponentInParent<SortingGroup>(); g && g->enabled())
        return {SortingLayer::Value(g->sortingLayerName), g->sortingOrder, order};
    return {SortingLayer::Value(layer), order, 0};
}

SpriteRenderer::Key SpriteRenderer::SortKey() const {
    return RendererSortKey(gameObject(), sortingLayerName, sortingOrder);
}

}  // namespace Engine
