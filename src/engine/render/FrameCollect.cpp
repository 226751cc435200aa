// The frame drawer's collection and sort: the world renderers found on the
// way down the scenes, their sorting keys, the order kept from last frame,
// and the tree order that breaks ties between canvases.

#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/figure/ParticleSystem.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WorldText.h"

namespace Engine {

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

}  // namespace Engine
