#pragma once
// What the frame drawer does with a component, by its dynamic type: found
// with dynamic_cast once per type, then looked up by the type's type_info
// in a small open-addressed table, so the per-frame walks of the scene make
// no dynamic_cast. Used by FrameDrawer.

#include <cstdint>
#include <typeinfo>

#include <vector>
#include "engine/object/Component.h"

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
    const ComponentRole& Of(const Component& c) {
        const std::type_info* type = &typeid(c);
        const Slot& s = _slots[Index(type)];
        return s.type == type ? s.role : Probe(c, type);
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        ComponentRole role;
    };
    static ComponentRole Find(const Component& c);
    // Fibonacci hashing of the address; the table size is a power of two.
    std::size_t Index(const std::type_info* type) const {
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) *
                 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & (_slots.size() - 1);
    }
    // The slot after a collision, or a new one for a type not seen yet.
    const ComponentRole& Probe(const Component& c, const std::type_info* type);
    void Grow();

    std::vector<Slot> _slots = std::vector<Slot>(64);
    std::size_t _used = 0;
};

}  // namespace Engine
