#pragma once
// The driver's commands as read from a script or a control-protocol line.
// A script is read whole before the run, so that a bad line stops it before
// anything happens; blank lines and lines starting with '#' are skipped. The
// commands, their arguments and help lines are the rows of CommandTable.h.
//
// Paths may hold spaces: `tap`, `press` and `move` take the rest of the line;
// `drag` takes two paths, quoted ("A B" "C"), split by " -> " (quotes allowed
// on either side), or two words. `expect` keys are listed by ExpectKeys(); an
// unquoted PATH runs up to the first word that is a key, so quote a path one
// of whose names is a key.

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
        Press,
        Move,
        Release,
        Expect,
        Buy,
        WaitUntil,  // wait SECONDS until ...: `number` is the limit
        Observe,
        Merge,
        Sell,
        Lucky,
        Close,
        Button,
        Offline,
        Booster
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double number = 0;  // seconds (wait, clock) or frames
    double x = 0, y = 0;
    std::string first;   // path or file; for expect the path or "state:/pointer"
    std::string second;  // drag target
    std::string key;     // expect: the key (empty for a state pointer)
    std::string value;   // expect: the expected value as written
    // wait until: an event name in `key` (first empty), or a state pointer in
    // `first` and its value in `value`; false: a timeout is no failure (step).
    bool mustHold = true;
    int a = 0, b = 0;  // merge: the two indices; sell: a; button: a the id; offline: a 1 doubled
};

// Prefix of an `expect` path that points into the state dump instead.
inline constexpr std::string_view kStatePrefix = "state:";

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when a line is bad
    bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(std::string_view text);

// One control-protocol line: {"cmd":NAME, ...members}; `error` set when bad.
struct ControlParse {
    ScriptCommand command;
    std::string error;
    bool ok() const { return error.empty(); }
};
ControlParse ParseControlLine(std::string_view line, int lineNo);

// The keys `expect PATH KEY VALUE` understands (besides Type.field).
const std::vector<std::string_view>& ExpectKeys();

}  // namespace Nimbra::App
