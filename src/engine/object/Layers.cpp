/*
 * Keeps the process-wide table of layer names and turns names into indices, bit masks or layer
 * changes over a whole subtree. The table is a function-local static, filled with the built-in
 * names on first use. Calls that take a name share one linear lookup, NameToLayer, and test for
 * its -1 before they store a name, warn or touch an object.
 */
#include "engine/object/Layers.h"

#include <array>

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> s_names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::kDefault] = "Default";
        n[Layers::kUI] = "UI";
        return n;
    }();
    return s_names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string s_none;
    return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : s_none;
}

bool Layers::Define(int index, std::string name) {
    if (index < 0 || index >= kCount || name.empty()) {
        Log::Write(LogLevel::Error,
                   fmt::format("Layers: bad layer; index={}, name={}", index, name));
        return false;
    }
    // Defining a name again on its own index passes; Define(7, "UI") fails while index 5 holds
    // that name.
    if (int other = NameToLayer(name); other >= 0 && other != index) {
        Log::Write(LogLevel::Error,
                   fmt::format("Layers: name already used; name={}, layer={}", name, other));
        return false;
    }
    Names()[static_cast<std::size_t>(index)] = std::move(name);
    return true;
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0)
            Log::Write(LogLevel::Warning, fmt::format("Layers: unknown layer; name={}", n));
        // Bit(-1) is 0, so an unknown name adds nothing; "Default" and "UI" together give 1 + 32 =
        // 33.
        mask |= Bit(layer);
    }
    return mask;
}

void SetLayerRecursively(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (int i = 0; i < root.childCount(); ++i) SetLayerRecursively(*root.GetChild(i), layer);
}

bool SetLayerRecursively(GameObject& root, std::string_view layerName) {
    int layer = Layers::NameToLayer(layerName);
    if (layer < 0) {
        Log::Write(LogLevel::Error, fmt::format("Layers: unknown layer; name={}, object={}",
                                                layerName, root.Path()));
        return false;
    }
    SetLayerRecursively(root, layer);
    return true;
}

}  // namespace Engine
