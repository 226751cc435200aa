#pragma once
// The one table of the driver's commands: every script line and every
// control-protocol command is a row (name, arguments, help line, where it may
// be used, the shape of its arguments). Script lines and protocol lines are
// read by it (Script.h), `--help` prints it, and `nimbra --commands` prints
// the README's list from it, so the language is described in this one place.

#include <span>
#include <string>
#include <string_view>

#include "app/Script.h"

namespace Nimbra::App {

// How a command's arguments are written: the script form and the protocol's
// JSON members follow from it (ScriptArgs.h reads both).
enum class ArgShape {
    None,         // nothing
    Wait,         // SECONDS [until event NAME | until state:/POINTER VALUE]
    Step,         // protocol: "seconds" or "frames", optional "until" (an event)
    Frames,       // N
    Path,         // PATH (rest of the line)
    TwoPaths,     // PATH PATH
    Point,        // X Y
    ClockShift,   // +SECONDS
    File,         // FILE
    PanelOpen,    // CODE [key=INT ...]
    Text,         // TEXT (rest of the line)
    Expect,       // PATH KEY VALUE | state:/POINTER VALUE
    Index,        // INDEX
    TwoIndices,   // A B
    Panel,        // CODE
    PanelButton,  // CODE ID
    Booster,      // automerge | output
    Offline,      // [double]
};

enum class Where { Both, Script, Control };

struct CommandRow {
    std::string_view name;
    ScriptCommand::Kind kind;
    ArgShape shape;
    Where where;
    std::string_view args;  // as written in a script line
    std::string_view help;  // one line
};

std::span<const CommandRow> Commands();
// The row of a name usable `where` (a Both row serves either); null when none.
const CommandRow* FindCommand(std::string_view name, Where where);

// The protocol form of a row's arguments: {"cmd":"merge","a":A,"b":B}.
std::string JsonForm(const CommandRow& row);

// The command part of --help: script lines, then protocol commands.
std::string CommandsHelp();
// The README's list of script lines and protocol commands (Markdown).
std::string CommandsMarkdown();

// The names `wait … until event NAME` and the protocol's "until" take.
std::span<const std::string_view> EventNames();

}  // namespace Nimbra::App
