#pragma once
// The game's part of the binary's start-up before the boot scene loads:
// registers the game's component types, adds the game's sections to the
// state dump ("panels": open panels; "tips": tips shown and on screen) and
// opens the UI root. Also carries out the script lines that reach into
// the game (`open CODE`, `tip TEXT`). Called by main and the Driver.

#include <string>

#include "app/Script.h"

namespace Nimbra::App {

// The scene the game starts in; its boot component runs the start-up.
inline constexpr const char* kBootScene = "boot";

// Once, after the engine's component types are registered.
void StartGame();

// `open CODE` opens a panel by its UINameCode name (or number); `tip TEXT`
// shows a floating tip. False with `error` set when the line cannot be
// carried out (an unknown panel code).
bool RunGameCommand(const ScriptCommand& command, std::string& error);

}  // namespace Nimbra::App
