/*
 * Turns text into ScriptCommand values by two routes over one command table: ParseScript walks a
 * whole script, ParseControlLine reads a single JSON object. Both look the name up with
 * FindCommand under their own Where value, copy the row's kind and leave the arguments to a reader
 * for their format. Errors come back as text in the result.
 */
#include "app/Script.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/CommandTable.h"
#include "app/ScriptArgs.h"

namespace Nimbra::App {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Dropping '\r' lets scripts with Windows line ends read the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// One script line that is neither blank nor a comment; an error text when bad.
std::string ParseLine(std::string_view line, ScriptCommand& c) {
    std::size_t space = line.find(' ');
    std::string_view word = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? "" : Trim(line.substr(space + 1));
    const CommandRow* row = FindCommand(word, Where::Script);
    if (!row) return fmt::format("unknown command '{}'", word);
    c.kind = row->kind;
    return ReadTextArgs(*row, rest, c);
}

}  // namespace

ScriptParse ParseScript(std::string_view text) {
    ScriptParse out;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        // Without a newline `pos` moves past the size, which ends the loop; "a\nb" goes 0, 2, 4.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Skipped lines count too, so error messages match the file's own numbering.
        ++lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand c;
        c.line = lineNo;
        if (std::string error = ParseLine(line, c); !error.empty()) {
            out.error = fmt::format("line {}: {}", lineNo, error);
            // A failed parse hands back no commands, not the good lines before the bad one.
            out.commands.clear();
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

ControlParse ParseControlLine(std::string_view text, int lineNo) {
    ControlParse out;
    out.command.line = lineNo;
    // Files from outside get a nesting limit; a command line is shallow.
    constexpr int kMaxDepth = 8;
    int depth = 0;
    // The callback drops nothing; it only records the deepest level, which is 1 for a flat object.
    // With exceptions off, bad JSON gives a discarded value, tested below.
    nlohmann::json line = nlohmann::json::parse(
        text,
        [&depth](int d, nlohmann::json::parse_event_t, nlohmann::json&) {
            depth = std::max(depth, d);
            return true;
        },
        /*allow_exceptions=*/false);
    if (line.is_discarded() || !line.is_object()) {
        out.error = "a command is one JSON object a line: {\"cmd\":NAME,...}";
        return out;
    }
    if (depth > kMaxDepth) {
        out.error = "the command is nested too deeply";
        return out;
    }
    auto cmd = line.find("cmd");
    if (cmd == line.end() || !cmd->is_string()) {
        out.error = "the command has no \"cmd\" name";
        return out;
    }
    const std::string name = cmd->get<std::string>();
    const CommandRow* row = FindCommand(name, Where::Control);
    if (!row) {
        out.error = fmt::format("unknown command '{}'", name);
        return out;
    }
    out.command.kind = row->kind;
    out.error = ReadJsonArgs(*row, line, out.command);
    return out;
}

// Unquoted `expect` paths end at the first word found here, so a new key can change how existing
// scripts are split.
const std::vector<std::string_view>& ExpectKeys() {
    static const std::vector<std::string_view> s_keys = {
        "exists",  "active",       "activeInHierarchy",
        "enabled", "text",         "value",
        "fill",    "color",        "sprite",
        "alpha",   "interactable", "x",
        "y",       "anchoredX",    "anchoredY",
        "layer",   "childCount"};
    return s_keys;
}

}  // namespace Nimbra::App
