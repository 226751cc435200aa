#pragma once
// The test driver's script: one command a line, read whole before the run so
// that a bad line stops it before anything happens. Blank lines and lines
// starting with '#' are skipped. Paths may hold spaces: `tap`, `press` and
// `move` take the rest of the line; `drag` takes two paths, quoted
// ("A B" "C"), split by " -> " (quotes allowed on either side), or two words.
//
//   wait SECONDS | frames N | tap PATH | drag PATH PATH | tapworld X Y
//   press PATH | move PATH | release   (hold the pointer, move it, let go)
//   expect PATH KEY VALUE | expect state:/POINTER VALUE
//   clock +SECONDS | screenshot FILE | dump FILE | quit | kill
//   background | foreground   (the app leaves / comes back to the screen)
//   open CODE [key=INT ...] | tip TEXT   (a panel by its UINameCode name, with
//                             whole-number parameters; a floating tip)
//   buy                       (buys the waiting cat, as the buy button does)
//
// `expect` keys are listed by ExpectKeys(); an unquoted PATH runs up to the
// first word that is a key, so quote a path one of whose names is a key.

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
        Buy
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double number = 0;  // seconds (wait, clock) or frames
    double x = 0, y = 0;
    std::string first;   // path or file; for expect the path or "state:/pointer"
    std::string second;  // drag target
    std::string key;     // expect: the key (empty for a state pointer)
    std::string value;   // expect: the expected value as written
};

// Prefix of an `expect` path that points into the state dump instead.
inline constexpr std::string_view kStatePrefix = "state:";

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when a line is bad
    bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(std::string_view text);

// The keys `expect PATH KEY VALUE` understands (besides Type.field).
const std::vector<std::string_view>& ExpectKeys();

}  // namespace Nimbra::App
