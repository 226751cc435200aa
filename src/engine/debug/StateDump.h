#pragma once
// The state dump the test driver writes (--dump-state, the script's `dump`):
// one JSON object made of the engine's own sections ("time", "scene",
// "objects", "input") and any sections subsystems add:
//
//   _dump = Engine::StateDump::AddSection("cats", [this] { return ToJson(); });  //
//   ScopedConnection
//
// A section added under an existing name replaces it while connected.
// Main thread only.

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/Signal.h"

namespace Engine {

class Component;
class GameObject;

class StateDump {
public:
    using Section = std::function<nlohmann::json()>;
    // Adds fields of a component it knows (a text's string, a slider's value)
    // to `fields`; leaves other components alone.
    using ComponentFields = std::function<void(const Component&, nlohmann::json& fields)>;
    // Adds fields to an object's own entry (beside its name and position).
    using ObjectFields = std::function<void(const GameObject&, nlohmann::json& entry)>;

    // The section stays until the returned connection is disconnected.
    static Connection AddSection(std::string name, Section section);
    // Every object in the dump lists its components as {"type", "enabled",
    // ...fields}; each describer adds its fields while connected.
    static Connection AddComponentFields(ComponentFields describe);
    // Every object in the dump passes through each of these while connected.
    static Connection AddObjectFields(ObjectFields describe);

    // One object as the dump shows it: name, active flags, layer, position
    // (anchoredPosition for UI), components with their fields, and with
    // `children` its subtree.
    static nlohmann::json DescribeObject(const GameObject& object, bool children);
    static nlohmann::json Collect();
    // Writes Collect() to `file` whole (temporary file, then rename); false
    // with `error` set when it cannot be written.
    static bool WriteFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace Engine
