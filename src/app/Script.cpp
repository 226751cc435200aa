/*
 * Turns script text into a list of commands, checking the form of each line before anything runs.
 * ParseScript cuts the text into lines, picks the kind by the first word and leaves the rest to
 * small helpers for numbers, quotes, path pairs and `expect`. The first bad line ends the parse
 * with an error and no commands, so a script is taken whole or not at all. Whether a path or panel
 * exists is not looked at here.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Nimbra::App {

namespace {

// Bounds that keep frame counts and clock ticks far from overflow.
constexpr double kMaxWaitSeconds = 1e7;
// A double holds every whole number up to this bound exactly, so a frame count loses nothing by
// being stored as one.
constexpr double kMaxFrames = 1e9;
constexpr double kMaxClockSeconds = 1e10;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return is dropped at the end only, which lets files with Windows line ends
    // parse the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Needs the whole text to be one finite number. `out` may have changed even when the answer is
// false.
bool Number(std::string_view s, double& out) {
    s = Trim(s);
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

std::string Unquote(std::string_view s) {
    s = Trim(s);
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// Position of an arrow "->" outside quotes with a space or a quote on either
// side; npos when there is none.
std::size_t FindArrow(std::string_view s) {
    bool quoted = false;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '"') quoted = !quoted;
        if (quoted || s[i] != '-' || s[i + 1] != '>') continue;
        // "A->B" is therefore not an arrow and stays part of a name, while "A" -> "B" works with
        // or without the spaces once both sides are quoted. The ends of the text count as a border
        // too; TwoPaths then finds an empty side and refuses it.
        bool before = i == 0 || s[i - 1] == ' ' || s[i - 1] == '"';
        bool after = i + 2 >= s.size() || s[i + 2] == ' ' || s[i + 2] == '"';
        if (before && after) return i;
    }
    return std::string_view::npos;
}

// Splits A -> B (either side may be quoted), "A" "B", or A B (two words)
// into two paths; false when it is not two.
bool TwoPaths(std::string_view rest, std::string& a, std::string& b) {
    rest = Trim(rest);
    // The arrow is tried first because it is the one form that allows spaces without quotes: A B
    // -> C D is cut at the arrow and trimmed to "A B" and "C D".
    if (std::size_t arrow = FindArrow(rest); arrow != std::string_view::npos) {
        a = Unquote(rest.substr(0, arrow));
        b = Unquote(rest.substr(arrow + 2));
        return !a.empty() && !b.empty();
    }
    if (!rest.empty() && rest.front() == '"') {
        std::size_t endA = rest.find('"', 1);
        if (endA == std::string_view::npos) return false;
        a = std::string(rest.substr(1, endA - 1));
        std::string_view tail = Trim(rest.substr(endA + 1));
        if (tail.size() < 2 || tail.front() != '"' || tail.back() != '"') return false;
        b = std::string(tail.substr(1, tail.size() - 2));
        return !a.empty() && !b.empty();
    }
    std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return false;
    a = std::string(rest.substr(0, space));
    b = std::string(Trim(rest.substr(space + 1)));
    // A third word makes the split ambiguous, so "A B C" is refused instead of guessed at.
    return !b.empty() && b.find(' ') == std::string::npos;
}

bool IsExpectKey(std::string_view word) {
    for (std::string_view k : ExpectKeys())
        if (word == k) return true;
    // Type.field: a component type name, a dot, a field name.
    std::size_t dot = word.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= word.size()) return false;
    // The capital keeps ordinary words with a dot in a path, such as "v1.2", from passing as
    // Type.field.
    if (word[0] < 'A' || word[0] > 'Z') return false;
    for (char ch : word)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_')) return false;
    // Exactly one dot: "Button.enabled" is a key, "A.b.c" is not.
    return word.find('.', dot + 1) == std::string_view::npos;
}

// expect PATH KEY VALUE | expect state:/POINTER VALUE; an error text when bad.
std::string ParseExpect(std::string_view rest, ScriptCommand& c) {
    constexpr const char* kUsage = "expect needs PATH KEY VALUE or state:/POINTER VALUE";
    rest = Trim(rest);
    std::string_view tail;
    if (!rest.empty() && rest.front() == '"') {
        std::size_t end = rest.find('"', 1);
        if (end == std::string_view::npos) return "expect: the quoted path has no closing quote";
        c.first = std::string(rest.substr(1, end - 1));
        tail = Trim(rest.substr(end + 1));
    } else if (rest.starts_with(kStatePrefix)) {
        std::size_t space = rest.find(' ');
        if (space == std::string_view::npos) return kUsage;
        c.first = std::string(rest.substr(0, space));
        tail = Trim(rest.substr(space + 1));
    } else {
        // The path runs up to the first word (after the first) that is a key.
        std::size_t keyAt = std::string_view::npos;
        // For "Main Menu active true" the word "Menu" is no key and "active" is, so the path is
        // "Main Menu" and the rest "active true". The first word is never tried, so an object may
        // itself be named like a key.
        for (std::size_t i = rest.find(' '); i != std::string_view::npos;
             i = rest.find(' ', i + 1)) {
            std::size_t start = i + 1;
            // Skips the empty words between repeated spaces.
            if (start >= rest.size() || rest[start] == ' ') continue;
            std::size_t stop = rest.find(' ', start);
            std::string_view word =
                rest.substr(start, stop == rest.npos ? rest.npos : stop - start);
            if (IsExpectKey(word)) {
                keyAt = start;
                break;
            }
        }
        if (keyAt == std::string_view::npos)
            return fmt::format("{} (KEY is one of {}, or Type.field)", kUsage,
                               fmt::join(ExpectKeys(), " "));
        c.first = std::string(Trim(rest.substr(0, keyAt)));
        tail = rest.substr(keyAt);
    }
    if (c.first.empty()) return kUsage;
    // Tested on the finished path, so a quoted pointer with spaces in it is treated as state too.
    // An empty pointer passes and stands for the whole dump; `key` stays empty for this form.
    if (c.first.starts_with(kStatePrefix)) {
        std::string_view pointer = std::string_view(c.first).substr(kStatePrefix.size());
        if (!pointer.empty() && pointer.front() != '/')
            return "expect: a state pointer starts with '/' (state:/fish/...)";
    } else {
        std::size_t space = tail.find(' ');
        std::string_view key = tail.substr(0, space);
        // Matters for quoted paths; the search above has already checked the key of an unquoted
        // one.
        if (!IsExpectKey(key))
            return fmt::format("expect: unknown key '{}' (one of {}, or Type.field)", key,
                               fmt::join(ExpectKeys(), " "));
        c.key = std::string(key);
        tail = space == std::string_view::npos ? "" : Trim(tail.substr(space + 1));
    }
    // Tested before the quotes come off, so a value written as "" passes and asks for an empty
    // text.
    if (tail.empty()) return kUsage;
    c.value = Unquote(tail);
    if (c.key == "exists" && c.value != "true" && c.value != "false")
        return "expect: exists takes true or false";
    return "";
}

}  // namespace

ScriptParse ParseScript(std::string_view text) {
    using Kind = ScriptCommand::Kind;
    ScriptParse out;
    int lineNo = 0;
    std::size_t pos = 0;
    // Less-or-equal, so the text after a final newline is read once more as an empty line and
    // skipped. Without a newline `pos` goes past the size, which ends the loop.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string_view line = Trim(raw);
        // A # counts only at the start of a line; later on it belongs to the path or text. Skipped
        // lines are still counted, so messages give the number an editor shows.
        if (line.empty() || line.front() == '#') continue;
        std::size_t space = line.find(' ');
        std::string_view word = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : Trim(line.substr(space + 1));
        ScriptCommand c;
        c.line = lineNo;
        auto fail = [&](std::string what) {
            out.error = fmt::format("line {}: {}", lineNo, what);
            out.commands.clear();
            return out;
        };
        if (word == "wait") {
            c.kind = Kind::Wait;
            if (!Number(rest, c.number) || c.number < 0 || c.number > kMaxWaitSeconds)
                return fail(
                    fmt::format("wait needs a number of seconds from 0 to {}", kMaxWaitSeconds));
        } else if (word == "frames") {
            c.kind = Kind::Frames;
            // Number runs first because the other tests need its result; 2.5 fails against its own
            // floor.
            if (!Number(rest, c.number) || c.number < 0 || c.number != std::floor(c.number) ||
                c.number > kMaxFrames)
                return fail(fmt::format("frames needs a whole number from 0 to {}", kMaxFrames));
        } else if (word == "tap" || word == "press" || word == "move") {
            c.kind = word == "tap" ? Kind::Tap : word == "press" ? Kind::Press : Kind::Move;
            c.first = Unquote(rest);
            if (c.first.empty()) return fail(fmt::format("{} needs a scene path", word));
        } else if (word == "expect") {
            c.kind = Kind::Expect;
            if (std::string error = ParseExpect(rest, c); !error.empty()) return fail(error);
        } else if (word == "drag") {
            c.kind = Kind::Drag;
            if (!TwoPaths(rest, c.first, c.second))
                return fail(
                    "drag needs two scene paths (quote paths with spaces, or use \" -> \")");
        } else if (word == "tapworld") {
            c.kind = Kind::TapWorld;
            // The second number takes the whole rest, so a third one makes it unreadable and the
            // line fails.
            std::size_t sp = rest.find(' ');
            if (sp == std::string_view::npos || !Number(rest.substr(0, sp), c.x) ||
                !Number(rest.substr(sp + 1), c.y))
                return fail("tapworld needs two numbers X Y");
        } else if (word == "clock") {
            c.kind = Kind::Clock;
            // The plus is tested separately because Number accepts a value with or without it.
            if (rest.empty() || rest.front() != '+' || !Number(rest, c.number) ||
                c.number > kMaxClockSeconds)
                return fail(fmt::format("clock needs +SECONDS (at most {})", kMaxClockSeconds));
        } else if (word == "screenshot" || word == "dump") {
            c.kind = word == "dump" ? Kind::Dump : Kind::Screenshot;
            c.first = Unquote(rest);
            if (c.first.empty()) return fail(fmt::format("{} needs a file name", word));
        } else if (word == "quit" || word == "kill" || word == "background" ||
                   word == "foreground" || word == "release") {
            c.kind = word == "quit"         ? Kind::Quit
                     : word == "kill"       ? Kind::Kill
                     : word == "background" ? Kind::Background
                     : word == "release"    ? Kind::Release
                                            : Kind::Foreground;
            if (!rest.empty()) return fail(fmt::format("{} takes no argument", word));
        } else if (word == "open" || word == "tip") {
            c.kind = word == "open" ? Kind::Open : Kind::Tip;
            // Quotes are the way to keep leading or trailing spaces in a tip.
            c.first = Unquote(rest);
            if (c.first.empty())
                return fail(word == "open" ? "open needs a panel code" : "tip needs a text");
        } else {
            return fail(fmt::format("unknown command '{}'", word));
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

// Shared by the key search and the error texts. A new key that is not a component's field also
// needs a case in Field, or `expect` will parse it and then fail to find it.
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
