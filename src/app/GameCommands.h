#pragma once
// The script lines that reach into the game, carried out until they are
// done: `open CODE` opens a panel by its UINameCode name (or number) and is
// done once the panel is open; `tip TEXT` waits while the tips panel is
// being made, shows the tip and is done once it is on screen. Each fails
// with a reason when it cannot do what it says (an unknown code, a panel
// that could not be made, a tip the panel dropped). Called by the Driver.

#include <functional>
#include <string>

#include "app/Script.h"

namespace Nimbra::App {

enum class CommandState { Done, Waiting, Failed };

// Asked once right away and then after every frame while it says Waiting;
// sets `error` when it says Failed.
using CommandPoll = std::function<CommandState(std::string& error)>;

// The poll of an `open` or `tip` line; nothing happens before its first call.
CommandPoll StartGameCommand(const ScriptCommand& command);

}  // namespace Nimbra::App
