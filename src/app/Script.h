#pragma once
// The test driver's script: one command a line, read whole before the run so
// that a bad line stops it before anything happens. Blank lines and lines
// starting with '#' are skipped. Paths may hold spaces: `tap` takes the rest
// of the line; `drag` takes two paths, quoted ("A B" "C") or split by " -> ".
//
//   wait SECONDS | frames N | tap PATH | drag PATH PATH | tapworld X Y
//   clock +SECONDS | screenshot FILE | dump FILE | quit | kill
//   background | foreground   (the app leaves / comes back to the screen)
//   open CODE | tip TEXT      (a panel by its UINameCode name; a floating tip)
//   buy                       (buys the waiting cat, as the buy button does)

#include <string>
#include <string_view>
#include <vector>

namespace Nimbra::App {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Drag,
        TapWorld,
        Clock,
        Screenshot,
        Dump,
        Quit,
        Kill,
        Background,
        Foreground,
        Open,
        Tip,
        Buy
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double number = 0;  // seconds (wait, clock) or frames
    double x = 0, y = 0;
    std::string first;   // path or file
    std::string second;  // drag target
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when a line is bad
    bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(std::string_view text);

}  // namespace Nimbra::App
