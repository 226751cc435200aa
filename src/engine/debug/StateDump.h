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

class StateDump {
public:
    using Section = std::function<nlohmann::json()>;
    // The section stays until the returned connection is disconnected.
    static Connection AddSection(std::string name, Section section);
    static nlohmann::json Collect();
    // Writes Collect() to `file` whole (temporary file, then rename); false
    // with `error` set when it cannot be written.
    static bool WriteFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace Engine
