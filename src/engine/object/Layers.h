#pragma once
// The table of render layers by name: 32 layers, "Default" (0) and "UI" (5)
// built in, others named by the game with Define. A GameObject carries a
// layer index; cameras draw the layers of their culling mask, and world
// objects on "UI" are drawn with the UI canvases (FrameDrawer), so code can
// lift an object above a full-screen panel by moving its tree to "UI" and
// put it back with "Default". Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

struct Layers {
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    // Index of a named layer; -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer; "" when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    // Names layer `index` (0..31); false (logged) when out of range or the name is taken.
    static bool Define(int index, std::string name);
    // Bits of the named layers; unknown names are logged and left out.
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < kCount ? 1u << layer : 0u;
    }
};

// Sets `layer` on `root` and every descendant (active or not).
void SetLayerRecursively(GameObject& root, int layer);
// The same by name; false (logged, nothing changed) for an unknown name.
bool SetLayerRecursively(GameObject& root, std::string_view layerName);

}  // namespace Engine
