#pragma once
// What the frame drawer does with a component, by its dynamic type: found
// with dynamic_cast once per type, then looked up by the type's type_info,
// so the per-frame walks of the scene make no dynamic_cast. Used by FrameDrawer.

#include <cstdint>
#include <typeinfo>

#include "engine/object/Component.h"
#include "engine/render/PointerTable.h"

namespace Engine {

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
    ComponentRole Of(const Component& c) {
        bool fresh = false;
        Known& k = _roles.Find(&typeid(c), fresh);
        if (fresh) k.role = Find(c);
        return k.role;
    }

private:
    struct Known {
        ComponentRole role;
    };
    static ComponentRole Find(const Component& c);
    PointerTable<std::type_info, Known> _roles;
};

}  // namespace Engine
