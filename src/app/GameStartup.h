#pragma once
// The game's part of the binary's start-up, until the boot flow takes it
// over: registers the game's component types, adds the game's sections to
// the state dump ("panels": open panels; "tips": tips shown and on screen)
// and opens the UI root. Also carries out the script lines that reach into
// the game (`open CODE`, `tip TEXT`). Called by main and the Driver.

#include <string>

#include "app/Script.h"

namespace Nimbra::App {

// Once, after the engine's component types are registered.
void StartGame();

// `open CODE [key=INT ...]` opens a panel by its UINameCode name (or number)
// with whole-number parameters (`open SellCatUI index=2 id=1`); `tip TEXT`
// shows a floating tip. False with `error` set when the line cannot be
// carried out (an unknown panel code, a bad parameter).
bool RunGameCommand(const ScriptCommand& command, std::string& error);

}  // namespace Nimbra::App
