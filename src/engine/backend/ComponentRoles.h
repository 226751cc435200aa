#pragma once
// What the frame drawer does with a component, by its dynamic type: found
// with dynamic_cast once per type, then looked up by the type's type_info
// in a small open-addressed table, so the per-frame walks of the scene make
// no dynamic_cast. Used by FrameDrawer.

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;

// Among world renderers (first match in this order).
enum class WorldRole : std::uint8_t { None, Sprite, Particles, Text, Figure };
// Inside a canvas tree (a Graphic first, then a figure, then particles).
enum class TreeRole : std::uint8_t { None, Image, Text, OtherGraphic, Figure, Particles };

struct ComponentRole {
    WorldRole world = WorldRole::None;
    TreeRole tree = TreeRole::None;
    bool canvas = false;
    bool mask = false;          // a RectMask
    bool sortingGroup = false;  // a SortingGroup
    bool canvasGroup = false;   // a CanvasGroup
    bool rect = false;          // a RectTransform
};

class ComponentRoles {
public:
    const ComponentRole& Of(const Component& c);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        ComponentRole role;
    };
    static ComponentRole Find(const Component& c);
    std::size_t Index(const std::type_info* type) const;
    void Grow();

    std::vector<Slot> _slots = std::vector<Slot>(64);
    std::size_t _used = 0;
};

}  // namespace Engine
