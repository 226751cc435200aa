/*
 * Holds the driver's command language as constant data and derives lookup, help and documentation
 * from it. FindCommand picks a row by name and place of use, while CommandsHelp and
 * CommandsMarkdown walk the same rows in table order, with JsonForm writing the protocol side, so
 * a changed row shows up in each of them. Serves is the shared test for whether a row belongs to
 * script lines or to the control protocol. The tables do not change at run time, so the spans and
 * row pointers handed out stay valid for the whole run.
 */
#include "app/CommandTable.h"

#include <array>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/ScriptArgs.h"

namespace Nimbra::App {
namespace {

using Kind = ScriptCommand::Kind;
using enum ArgShape;

// A name must be unique within each place of use, since the lookup stops at the first match. Kinds
// may be shared: wait and step are both Kind::Wait and differ in shape and place.
constexpr CommandRow kCommands[] = {
    {"wait", Kind::Wait, Wait, Where::Both,
     "SECONDS [until event NAME | until state:/POINTER VALUE]",
     "let game time pass; with until, stop once it holds and fail if it has not by then"},
    {"frames", Kind::Frames, Frames, Where::Both, "N", "run N frames"},
    {"step", Kind::Wait, Step, Where::Control, "",
     "run that long, or until the event (then the answer says \"until\":true)"},
    {"observe", Kind::Observe, None, Where::Control, "",
     "answer what the player sees: fish, output, pool, waiting cat, panels, boosters, ..."},
    {"tap", Kind::Tap, Path, Where::Both, "PATH",
     "press and release on a UI element or a scene object (a cat where it is hit)"},
    {"press", Kind::Press, Path, Where::Both, "PATH", "hold the pointer down on PATH"},
    {"move", Kind::Move, Path, Where::Both, "PATH",
     "slide the held pointer onto PATH, following it if it moves"},
    {"release", Kind::Release, None, Where::Both, "", "let go where the pointer is"},
    {"drag", Kind::Drag, TwoPaths, Where::Both, "PATH PATH",
     "press, move and release; paths with spaces: \"A B\" -> \"C D\""},
    {"tapworld", Kind::TapWorld, Point, Where::Both, "X Y",
     "tap a world point through the main camera"},
    {"buy", Kind::Buy, None, Where::Both, "", "buy the waiting cat (as the buy button)"},
    {"merge", Kind::Merge, TwoIndices, Where::Both, "A B",
     "drop the cat of index A onto the cat of index B"},
    {"sell", Kind::Sell, Index, Where::Both, "INDEX", "sell the cat of INDEX at its plain price"},
    {"lucky", Kind::Lucky, None, Where::Both, "", "tap the visiting lucky cat"},
    {"button", Kind::Button, PanelButton, Where::Both, "CODE ID",
     "press the button bound to ID on the open panel CODE"},
    {"close", Kind::Close, Panel, Where::Both, "CODE", "close the open panel CODE"},
    {"offline", Kind::Offline, Offline, Where::Both, "[double]",
     "take the offline award that is due (double: after a video)"},
    {"booster", Kind::Booster, ArgShape::Booster, Where::Both, "automerge|output",
     "start a booster, as its panel does after the video"},
    {"open", Kind::Open, PanelOpen, Where::Both, "CODE [key=INT ...]",
     "open a panel by its code with whole-number parameters; waits until it is open"},
    {"tip", Kind::Tip, Text, Where::Both, "TEXT", "show a floating tip; waits until it shows"},
    {"clock", Kind::Clock, ClockShift, Where::Both, "+SECONDS", "move the wall clock forward"},
    {"background", Kind::Background, None, Where::Both, "", "the app leaves the screen"},
    {"foreground", Kind::Foreground, None, Where::Both, "", "the app comes back"},
    {"expect", Kind::Expect, ArgShape::Expect, Where::Both, "PATH KEY VALUE | state:/POINTER VALUE",
     "fail unless the object's (or the state dump's) value reads VALUE"},
    {"screenshot", Kind::Screenshot, File, Where::Both, "FILE",
     "save the frame as PNG (offscreen or window)"},
    {"dump", Kind::Dump, File, Where::Both, "FILE", "write the game state as JSON"},
    {"quit", Kind::Quit, None, Where::Both, "", "quit as a user does (the game saves)"},
    {"kill", Kind::Kill, None, Where::Both, "", "stop at once without saving, as a crash"},
};

// The size is written out, so it has to change with the list: too small does not compile, too
// large leaves empty names at the end that EventNames() and the help would show.
constexpr std::array<std::string_view, 11> kEventNames = {"any",        "cat",     "gone",  "level",
                                                          "cattery",    "open",    "close", "lucky",
                                                          "affordable", "booster", "tip"};

// Asking for Where::Both matches only rows marked Both, not rows of either single place; callers
// here ask for Script or Control. For example step, a Control row, is refused for Script.
bool Serves(const CommandRow& row, Where where) {
    return row.where == Where::Both || row.where == where;
}

}  // namespace

std::span<const CommandRow> Commands() {
    return kCommands;
}

std::span<const std::string_view> EventNames() {
    return kEventNames;
}

// The match is exact and case-sensitive. A name that exists only for the other place gives null
// just like an unknown one, so callers cannot tell the two apart from the result.
const CommandRow* FindCommand(std::string_view name, Where where) {
    for (const CommandRow& row : kCommands)
        if (row.name == name && Serves(row, where)) return &row;
    return nullptr;
}

std::string JsonForm(const CommandRow& row) {
    const std::string_view members = JsonMembers(row.shape);
    if (members.empty()) return fmt::format(R"({{"cmd":"{}"}})", row.name);
    // Members that open with '[' begin with an optional part, so no comma is put in front of the
    // bracket. Other shapes need one between "cmd" and their first member, as in
    // {"cmd":"merge","a":A,"b":B}.
    const char* comma = members.front() == '[' ? "" : ",";
    return fmt::format(R"({{"cmd":"{}"{}{}}})", row.name, comma, members);
}

namespace {

// `head`, then `text` in lines of at most 80 columns from column 27 on (a
// head too long for that column gets a line of its own).
std::string Wrapped(const std::string& head, std::string_view text) {
    constexpr std::size_t kWidth = 80, kIndent = 27;
    std::string out;
    std::string line = "  " + head;
    // The extra 1 keeps at least one blank between head and text. A head of 24 characters makes 26
    // with the two leading spaces and stays on the line; one of 25 gets its own.
    if (line.size() + 1 > kIndent) {
        out = line + "\n";
        line.clear();
    }
    line.resize(kIndent, ' ');
    bool first = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? "" : text.substr(space + 1);
        // Without the test of first, a word of more than 52 characters would leave an empty
        // indented line before it. As it is, such a word stands alone and runs past the width.
        if (!first && line.size() + 1 + word.size() > kWidth) {
            out += line + "\n";
            line.assign(kIndent, ' ');
            first = true;
        }
        if (!first) line += ' ';
        line += word;
        first = false;
    }
    return out + line + "\n";
}

}  // namespace

std::string CommandsHelp() {
    std::string out = "Script lines (--script FILE; '#' starts a comment):\n";
    for (const CommandRow& row : kCommands) {
        if (!Serves(row, Where::Script)) continue;
        std::string head =
            row.args.empty() ? std::string(row.name) : fmt::format("{} {}", row.name, row.args);
        out += Wrapped(head, row.help);
    }
    // Doubled braces are fmt's way to print a single one. The event names are joined in from
    // kEventNames, but the KEY names are plain text and must be edited here by hand.
    out += fmt::format(
        "  A PATH is a scene path (UIRoot/UI Canvas/1/HomeUI/..., Yard/2-1); expect\n"
        "  KEY is one of exists active activeInHierarchy enabled x y anchoredX\n"
        "  anchoredY layer childCount text value fill color sprite alpha interactable,\n"
        "  or Type.field\n"
        "  (Button.enabled); numbers match within 1e-4, arrays and objects as JSON.\n"
        "  state:/POINTER is a JSON pointer into the state dump (state:/fish/Num).\n"
        "  Events: {}.\n"
        "\n"
        "Control protocol (--control): one JSON command a line on stdin, one JSON\n"
        "answer a line on stdout ({{\"ok\":true,...,\"events\":[...]}} or\n"
        "{{\"ok\":false,\"error\":...}}):\n",
        fmt::join(kEventNames, " "));
    for (const CommandRow& row : kCommands)
        if (Serves(row, Where::Control)) out += fmt::format("  {}\n", JsonForm(row));
    return out;
}

std::string CommandsMarkdown() {
    std::string out = "| script line | protocol command | what it does |\n|---|---|---|\n";
    for (const CommandRow& row : kCommands) {
        std::string line = "";
        // A row that does not serve a side leaves that cell empty, so step and observe have no
        // script form but still fill three columns.
        if (Serves(row, Where::Script))
            line = row.args.empty() ? fmt::format("`{}`", row.name)
                                    : fmt::format("`{} {}`", row.name, row.args);
        std::string json = Serves(row, Where::Control) ? fmt::format("`{}`", JsonForm(row)) : "";
        // A '|' inside a cell would split it.
        auto escape = [](std::string s) {
            // Turns automerge|output into automerge\|output, for example.
            std::string e;
            for (char ch : s) e += ch == '|' ? std::string("\\|") : std::string(1, ch);
            return e;
        };
        // Only the first two cells are escaped; the help text goes in as it is, so rows must keep
        // '|' out of it.
        out += fmt::format("| {} | {} | {} |\n", escape(line), escape(json), row.help);
    }
    return out;
}

}  // namespace Nimbra::App
