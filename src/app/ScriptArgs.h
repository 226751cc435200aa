#pragma once
// Reads a command's arguments by their shape (CommandTable.h), from the rest
// of a script line or from the members of a control-protocol line, into a
// ScriptCommand. Each returns an empty string when they fit, else what is
// wrong ("wait needs a number of seconds from 0 to 10000000"). Used by Script.cpp.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/CommandTable.h"

namespace Nimbra::App {

std::string ReadTextArgs(const CommandRow& row, std::string_view rest, ScriptCommand& c);
std::string ReadJsonArgs(const CommandRow& row, const nlohmann::json& line, ScriptCommand& c);

// The protocol members of a shape as --help shows them ("a":A,"b":B).
std::string_view JsonMembers(ArgShape shape);

}  // namespace Nimbra::App
