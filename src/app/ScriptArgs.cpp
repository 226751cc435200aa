/*
 * Turns the arguments of one command into fields of a ScriptCommand, from the words of a script
 * line or from JSON members. A table holds one row per argument shape with a reader for each form,
 * and the entry points at the end pick the row and call its function pointer. Readers convert
 * words or members into optional numbers or strings, and many pass them to Check functions shared
 * by both forms, which hold the limits and store the value. An empty string means success. A
 * reader may have written some fields before it fails, so the command is meaningful only after an
 * empty result.
 */
#include "app/ScriptArgs.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Nimbra::App {
namespace {

using nlohmann::json;
using Kind = ScriptCommand::Kind;
using Name = std::string_view;  // the command's name, for its messages

// Bounds that keep frame counts and clock ticks far from overflow.
constexpr double kMaxWaitSeconds = 1e7;
// Stays below the largest 32-bit int (2147483647), so a frame count that passed the check fits in
// one.
constexpr double kMaxFrames = 1e9;
// GameActions::JumpClock tests against a constant of its own with the same value; change both
// together, or a clock shift is accepted in one place and refused in the other.
constexpr double kMaxClockSeconds = 1e10;

// --- words of a script line ----------------------------------------------------

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // A '\r' is dropped at the end alone, where a line with Windows line ends leaves it.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Takes the whole word or nothing: from_chars stops at the first character it cannot use, so "12x"
// ends before the 'x' and gives nullopt. The decimal point is '.' whatever the locale.
std::optional<double> Number(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    // from_chars accepts a minus but no plus, so one '+' is dropped here. "+-5" therefore reads as
    // -5, which is why TextClock looks at the second character itself.
    if (s.front() == '+') s.remove_prefix(1);
    double out = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan" as numbers; the isfinite test keeps them out of the
    // range checks, where a NaN would pass each comparison with a bound.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(out))
        return std::nullopt;
    return out;
}

// Stricter than Number: "+3" fails on the sign, "3.0" stops at the dot, and a value beyond int
// comes back as a range error instead of wrapping.
std::optional<int> Integer(std::string_view s) {
    s = Trim(s);
    int out = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return out;
}

// The first word and the trimmed rest after it.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view s) {
    s = Trim(s);
    // Only a space ends a word; a tab in the middle stays part of it. Both returned views point
    // into the caller's text, so they must not outlive it.
    std::size_t space = s.find(' ');
    if (space == std::string_view::npos) return {s, ""};
    return {s.substr(0, space), Trim(s.substr(space + 1))};
}

// Removes one outer pair of quotes and keeps the spaces inside them. The length test stops a
// single quote character from counting as both the opening and the closing one.
std::string Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// Position of an arrow "->" outside quotes with a space or a quote on either
// side; npos when there is none.
std::size_t FindArrow(std::string_view s) {
    bool quoted = false;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        // The state flips before the arrow test, so an arrow directly after a closing quote, as in
        // "A"->"B", is already outside the quotes.
        if (s[i] == '"') quoted = !quoted;
        if (quoted || s[i] != '-' || s[i + 1] != '>') continue;
        // The ends of the text count as separators too. An unquoted a->b has letters on both
        // sides, so it stays one word and a path may contain those characters.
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
    // The arrow is tried first because this form lets an unquoted path contain spaces: Cat Home ->
    // Yard gives "Cat Home" and "Yard", where splitting at the first space would give "Cat".
    if (std::size_t arrow = FindArrow(rest); arrow != std::string_view::npos) {
        a = Unquote(rest.substr(0, arrow));
        b = Unquote(rest.substr(arrow + 2));
        return !a.empty() && !b.empty();
    }
    if (!rest.empty() && rest.front() == '"') {
        // Once the first path is quoted, the second must be quoted as well; "A" B is refused.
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
    // With three bare words, A B C, the second part is "B C" and nothing tells where the first
    // path ends, so the split is refused. The outputs are already written by then; use them only
    // after true.
    return !b.empty() && b.find(' ') == std::string::npos;
}

// Accepts a listed key or a word of the form Type.field. TextExpect uses it to find where an
// unquoted path ends, so loosening it makes more path words count as keys.
bool IsExpectKey(std::string_view word) {
    for (std::string_view k : ExpectKeys())
        if (word == k) return true;
    // Type.field: a component type name, a dot, a field name.
    std::size_t dot = word.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= word.size()) return false;
    // The capital first letter keeps path words such as "icon.png" from being taken for a key.
    if (word[0] < 'A' || word[0] > 'Z') return false;
    // isalnum is undefined for negative values, and char may be signed, so bytes of non-ASCII text
    // are cast first.
    for (char ch : word)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_')) return false;
    // Exactly one dot is allowed: Text.value passes, Text.value.x does not.
    return word.find('.', dot + 1) == std::string_view::npos;
}

// The start of the first word after the first that is an expect key; npos when none.
std::size_t FindKeyWord(std::string_view rest) {
    // The scan begins at the first space, so the path keeps at least one word even if that word is
    // itself a key. In "Home Text.value 5" the space is at 4, the next word runs from 5 to 14 and
    // is a key, so the result is 5.
    for (std::size_t i = rest.find(' '); i != std::string_view::npos; i = rest.find(' ', i + 1)) {
        std::size_t start = i + 1;
        // Two spaces in a row, or one at the end, would give an empty word; the scan moves on to
        // the next space.
        if (start >= rest.size() || rest[start] == ' ') continue;
        std::size_t stop = rest.find(' ', start);
        if (IsExpectKey(rest.substr(start, stop == rest.npos ? rest.npos : stop - start)))
            return start;
    }
    return std::string_view::npos;
}

// --- checks shared by both forms ------------------------------------------------

std::string CheckExpectParts(ScriptCommand& c, std::string_view key, std::string_view value) {
    constexpr const char* kUsage = "expect needs PATH KEY VALUE or state:/POINTER VALUE";
    if (c.first.empty()) return kUsage;
    if (c.first.starts_with(kStatePrefix)) {
        std::string_view pointer = std::string_view(c.first).substr(kStatePrefix.size());
        // An empty pointer, the bare prefix, is accepted; any other has to begin with a slash.
        if (!pointer.empty() && pointer.front() != '/')
            return "expect: a state pointer starts with '/' (state:/fish/...)";
    } else {
        if (!IsExpectKey(key))
            return fmt::format("expect: unknown key '{}' (one of {}, or Type.field)", key,
                               fmt::join(ExpectKeys(), " "));
        c.key = std::string(key);
    }
    // Tested before the quotes come off, so a script line can write "" to compare with an empty
    // text, while a value left out is an error.
    if (value.empty()) return kUsage;
    c.value = Unquote(value);
    // Runs on the unquoted value, so both true and "true" pass. A JSON true arrives here as the
    // text true as well.
    if (c.key == "exists" && c.value != "true" && c.value != "false")
        return "expect: exists takes true or false";
    return "";
}

// expect PATH KEY VALUE | expect state:/POINTER VALUE.
std::string TextExpect(std::string_view rest, ScriptCommand& c) {
    constexpr const char* kUsage = "expect needs PATH KEY VALUE or state:/POINTER VALUE";
    rest = Trim(rest);
    std::string_view tail;
    // Quoting is the way to write a path that contains a key word after its first word, since the
    // unquoted branch would end the path there.
    if (!rest.empty() && rest.front() == '"') {
        std::size_t end = rest.find('"', 1);
        if (end == std::string_view::npos) return "expect: the quoted path has no closing quote";
        c.first = std::string(rest.substr(1, end - 1));
        tail = Trim(rest.substr(end + 1));
    } else if (rest.starts_with(kStatePrefix)) {
        // An unquoted pointer ends at the first space; one with spaces has to be quoted and is
        // then caught by the prefix test further down.
        std::size_t space = rest.find(' ');
        if (space == std::string_view::npos) return kUsage;
        c.first = std::string(rest.substr(0, space));
        tail = Trim(rest.substr(space + 1));
    } else {
        // The path runs up to the first word (after the first) that is a key.
        std::size_t keyAt = FindKeyWord(rest);
        if (keyAt == std::string_view::npos)
            return fmt::format("{} (KEY is one of {}, or Type.field)", kUsage,
                               fmt::join(ExpectKeys(), " "));
        c.first = std::string(Trim(rest.substr(0, keyAt)));
        tail = rest.substr(keyAt);
    }
    // Quoted and unquoted pointers meet here. All of the tail is the value, as a pointer takes no
    // key; for a scene path the first word of the tail is split off as the key, and the value may
    // still contain spaces.
    if (c.first.starts_with(kStatePrefix)) return CheckExpectParts(c, "", tail);
    auto [key, value] = FirstWord(tail);
    return CheckExpectParts(c, key, value);
}

// A missing value and one that is no number both arrive as nullopt and give the same message as
// one out of range. The number is stored at once, and the callers that go on to read a condition
// leave it there.
std::string CheckSeconds(std::string_view name, std::optional<double> s, ScriptCommand& c) {
    if (!s || *s < 0 || *s > kMaxWaitSeconds)
        return fmt::format("{} needs a number of seconds from 0 to {}", name, kMaxWaitSeconds);
    c.number = *s;
    return "";
}

// The count comes in as a double, so 3.0 and 1e3 are whole numbers here, while 2.5 differs from
// its floor of 2 and is refused.
std::string CheckFrames(std::string_view name, std::optional<double> n, ScriptCommand& c) {
    if (!n || *n < 0 || *n != std::floor(*n) || *n > kMaxFrames)
        return fmt::format("{} needs a whole number from 0 to {}", name, kMaxFrames);
    c.number = *n;
    return "";
}

// Turns the command into a WaitUntil with the event name in c.key. Its callers run CheckSeconds
// first, so c.number already holds the seconds. A JSON "until" that is no string arrives as an
// empty name.
std::string CheckEvent(std::string_view event, ScriptCommand& c) {
    const auto names = EventNames();
    if (std::find(names.begin(), names.end(), event) == names.end())
        return fmt::format("until: unknown event '{}' (one of {})", event, fmt::join(names, " "));
    c.kind = Kind::WaitUntil;
    c.key = std::string(event);
    return "";
}

std::string CheckState(std::string_view pointer, std::string_view value, ScriptCommand& c) {
    c.first = std::string(pointer);
    // Script lines bring the prefix along and protocol lines may leave it out, so it is added only
    // when missing: "/fish" and "state:/fish" store the same text.
    if (!c.first.starts_with(kStatePrefix)) c.first = fmt::format("{}{}", kStatePrefix, pointer);
    c.kind = Kind::WaitUntil;
    return CheckExpectParts(c, "", value);
}

// `what` is the message to return when the value is empty; `out` is left untouched in that case.
std::string CheckText(std::string_view what, std::string value, std::string& out) {
    if (value.empty()) return std::string(what);
    out = std::move(value);
    return "";
}

// --- script lines ---------------------------------------------------------------

// SECONDS [until event NAME | until state:/POINTER VALUE]
std::string TextWait(std::string_view rest, ScriptCommand& c) {
    // Peels off one word at a time: "5 until event open" gives 5 and "until event open", then
    // "until" and "event open", then "event" and "open", which goes to CheckEvent.
    auto [seconds, tail] = FirstWord(rest);
    if (std::string error = CheckSeconds("wait", Number(seconds), c); !error.empty()) return error;
    if (tail.empty()) return "";
    auto [until, condition] = FirstWord(tail);
    if (until != "until")
        return "wait: after SECONDS only 'until event NAME' or 'until state:/...'";
    auto [what, arg] = FirstWord(condition);
    if (what == "event") return CheckEvent(arg, c);
    if (!what.starts_with(kStatePrefix))
        return "wait: until needs 'event NAME' or 'state:/POINTER VALUE'";
    return CheckState(what, arg, c);
}

// +SECONDS: a sign after the '+' would move the clock back.
std::string TextClock(std::string_view rest, ScriptCommand& c) {
    std::optional<double> s;
    if (rest.size() > 1 && rest.front() == '+' && rest[1] != '+' && rest[1] != '-')
        s = Number(rest);
    // There is no test for a negative value because the sign check above lets none through; "+0"
    // is accepted.
    if (!s || *s > kMaxClockSeconds)
        return fmt::format("clock needs +SECONDS (at most {})", kMaxClockSeconds);
    c.number = *s;
    return "";
}

// Serves one or two indices by `count`. For one, b becomes 0 and a second word is an error; for
// two, the whole tail must be one integer, so "1 2 3" fails on "2 3". Negative indices pass here.
std::string TextIndices(std::string_view name, std::string_view rest, int count, ScriptCommand& c) {
    auto [first, tail] = FirstWord(rest);
    auto a = Integer(first);
    auto b = count == 2 ? Integer(tail) : std::optional<int>(0);
    if (!a || !b || (count == 1 && !tail.empty()))
        return fmt::format("{} needs {}", name, count == 2 ? "two cat indices A B" : "a cat index");
    c.a = *a;
    c.b = *b;
    return "";
}

// --- protocol lines -----------------------------------------------------------------

std::optional<double> JsonNumber(const json& line, const char* member) {
    // Integers and fractions both count as numbers, but a quoted "5" is a string and is treated
    // like a missing member.
    auto it = line.find(member);
    if (it == line.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<int> JsonInt(const json& line, const char* member) {
    auto it = line.find(member);
    // True for JSON integers alone, so 3.0 is refused here although JsonNumber would take it.
    if (it == line.end() || !it->is_number_integer()) return std::nullopt;
    auto v = it->get<long long>();
    // The value is compared as a 64-bit number before the cast, so 3000000000 gives nullopt
    // instead of wrapping to a negative index.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// A missing member, another type and an empty string all become "", which lets the callers test
// once and give one message.
std::string JsonString(const json& line, const char* member) {
    auto it = line.find(member);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A value to compare: a string as written, anything else as its JSON text.
std::string JsonValueText(const json& line, const char* member) {
    auto it = line.find(member);
    if (it == line.end()) return "";
    // dump() writes the number 5 as 5 and true as true, so a protocol value compares like the same
    // word in a script line. A missing member gives "", which CheckExpectParts refuses.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string JsonStep(Name name, const json& line, ScriptCommand& c) {
    const bool hasFrames = line.contains("frames");
    const bool hasSeconds = line.contains("seconds");
    // Equal flags mean both members or neither; exactly one has to be present.
    if (hasFrames == hasSeconds) return "step needs \"seconds\" or \"frames\"";
    if (hasFrames) {
        // The kind set here replaces the one the command came with. With "seconds" it stays as it
        // was, unless an "until" makes CheckEvent change it to WaitUntil.
        c.kind = Kind::Frames;
        if (line.contains("until")) return "step: \"until\" goes with \"seconds\"";
        return CheckFrames(name, JsonNumber(line, "frames"), c);
    }
    if (std::string error = CheckSeconds(name, JsonNumber(line, "seconds"), c); !error.empty())
        return error;
    if (!line.contains("until")) return "";
    c.mustHold = false;  // a bot steps up to a limit; reaching it is no failure
    return CheckEvent(JsonString(line, "until"), c);
}

std::string JsonWait(Name name, const json& line, ScriptCommand& c) {
    if (std::string error = CheckSeconds(name, JsonNumber(line, "seconds"), c); !error.empty())
        return error;
    // When a line has both members, "until" wins and "state" is not read.
    if (line.contains("until")) return CheckEvent(JsonString(line, "until"), c);
    if (line.contains("state"))
        return CheckState(JsonString(line, "state"), JsonValueText(line, "value"), c);
    return "";
}

// Builds the one-line text a script would use: panel Shop with {"tab":2} becomes "Shop tab=2".
// c.first is set last, so it keeps its old value on an error.
std::string JsonOpen(const json& line, ScriptCommand& c) {
    std::string text = JsonString(line, "panel");
    if (text.empty()) return "open needs a panel code";
    if (auto params = line.find("params"); params != line.end()) {
        if (!params->is_object()) return "open: \"params\" is an object of whole numbers";
        for (const auto& [key, value] : params->items()) {
            // Spaces separate the parameters and '=' separates key from value in the joined text,
            // so a key containing either could not be split again.
            if (!value.is_number_integer() || key.empty() || key.find(' ') != std::string::npos ||
                key.find('=') != std::string::npos)
                return fmt::format("open: parameter '{}' must be a whole number", key);
            text += fmt::format(" {}={}", key, value.get<long long>());
        }
    }
    c.first = std::move(text);
    return "";
}

// --- one reader of each form per shape -------------------------------------------

std::string TextNone(Name name, std::string_view rest, ScriptCommand&) {
    return rest.empty() ? "" : fmt::format("{} takes no argument", name);
}
// Adapts TextWait to the signature the table needs. The name is dropped because TextWait's
// messages carry their own; the clock and expect wrappers work the same way.
std::string TextWaitShape(Name, std::string_view rest, ScriptCommand& c) {
    return TextWait(rest, c);
}
std::string TextFrames(Name name, std::string_view rest, ScriptCommand& c) {
    return CheckFrames(name, Number(rest), c);
}
// The whole rest is one path, so spaces in it need no quotes.
std::string TextPath(Name name, std::string_view rest, ScriptCommand& c) {
    return CheckText(fmt::format("{} needs a scene path", name), Unquote(rest), c.first);
}
std::string TextTwoPaths(Name name, std::string_view rest, ScriptCommand& c) {
    if (TwoPaths(rest, c.first, c.second)) return "";
    return fmt::format("{} needs two scene paths (quote paths with spaces, or use \" -> \")", name);
}
// The second number is everything after the first word, so a third one makes it unreadable: "10 20
// 30" fails on "20 30".
std::string TextPoint(Name name, std::string_view rest, ScriptCommand& c) {
    auto [x, y] = FirstWord(rest);
    auto px = Number(x), py = Number(y);
    if (!px || !py) return fmt::format("{} needs two numbers X Y", name);
    c.x = *px;
    c.y = *py;
    return "";
}
std::string TextClockShape(Name, std::string_view rest, ScriptCommand& c) {
    return TextClock(rest, c);
}
std::string TextFile(Name name, std::string_view rest, ScriptCommand& c) {
    return CheckText(fmt::format("{} needs a file name", name), Unquote(rest), c.first);
}
// Unlike TextPanel, this keeps words after the code, so "Shop tab=2" lands in c.first in the same
// form that JsonOpen builds.
std::string TextPanelOpen(Name name, std::string_view rest, ScriptCommand& c) {
    return CheckText(fmt::format("{} needs a panel code", name), Unquote(rest), c.first);
}
std::string TextText(Name name, std::string_view rest, ScriptCommand& c) {
    return CheckText(fmt::format("{} needs a text", name), Unquote(rest), c.first);
}
std::string TextExpectShape(Name, std::string_view rest, ScriptCommand& c) {
    return TextExpect(rest, c);
}
std::string TextIndex(Name name, std::string_view rest, ScriptCommand& c) {
    return TextIndices(name, rest, 1, c);
}
std::string TextTwoIndices(Name name, std::string_view rest, ScriptCommand& c) {
    return TextIndices(name, rest, 2, c);
}
std::string TextPanel(Name name, std::string_view rest, ScriptCommand& c) {
    if (rest.empty() || rest.find(' ') != std::string_view::npos)
        return fmt::format("{} needs a panel code", name);
    c.first = std::string(rest);
    return "";
}
std::string TextPanelButton(Name name, std::string_view rest, ScriptCommand& c) {
    auto [panel, id] = FirstWord(rest);
    auto n = Integer(id);
    if (panel.empty() || !n) return fmt::format("{} needs a panel code and a button id", name);
    c.first = std::string(panel);
    c.a = *n;
    return "";
}
// These two words are the ones ParseBooster in GameActions.cpp understands; a new booster has to
// be added there, here and in JsonBooster.
std::string TextBooster(Name name, std::string_view rest, ScriptCommand& c) {
    if (rest != "automerge" && rest != "output")
        return fmt::format("{} needs automerge or output", name);
    c.first = std::string(rest);
    return "";
}
// The choice travels in c.a as 1 or 0, as it does from JsonOffline.
std::string TextOffline(Name name, std::string_view rest, ScriptCommand& c) {
    if (!rest.empty() && rest != "double") return fmt::format("{} takes nothing or 'double'", name);
    c.a = rest == "double" ? 1 : 0;
    return "";
}

// Extra members of the line are ignored here, while TextNone refuses extra words.
std::string JsonNone(Name, const json&, ScriptCommand&) {
    return "";
}
std::string JsonFrames(Name name, const json& line, ScriptCommand& c) {
    return CheckFrames(name, JsonNumber(line, "frames"), c);
}
std::string JsonPath(Name name, const json& line, ScriptCommand& c) {
    return CheckText(fmt::format("{} needs a \"path\"", name), JsonString(line, "path"), c.first);
}
std::string JsonTwoPaths(Name name, const json& line, ScriptCommand& c) {
    c.first = JsonString(line, "from");
    c.second = JsonString(line, "to");
    if (c.first.empty() || c.second.empty())
        return fmt::format("{} needs \"from\" and \"to\"", name);
    return "";
}
std::string JsonPoint(Name name, const json& line, ScriptCommand& c) {
    auto x = JsonNumber(line, "x"), y = JsonNumber(line, "y");
    if (!x || !y) return fmt::format("{} needs numbers \"x\" and \"y\"", name);
    c.x = *x;
    c.y = *y;
    return "";
}
std::string JsonClock(Name name, const json& line, ScriptCommand& c) {
    auto s = JsonNumber(line, "seconds");
    if (!s || *s < 0 || *s > kMaxClockSeconds)
        return fmt::format("{} needs \"seconds\" from 0 to {}", name, kMaxClockSeconds);
    c.number = *s;
    return "";
}
std::string JsonFile(Name name, const json& line, ScriptCommand& c) {
    return CheckText(fmt::format("{} needs a \"file\"", name), JsonString(line, "file"), c.first);
}
std::string JsonOpenShape(Name, const json& line, ScriptCommand& c) {
    return JsonOpen(line, c);
}
std::string JsonText(Name name, const json& line, ScriptCommand& c) {
    return CheckText(fmt::format("{} needs a \"text\"", name), JsonString(line, "text"), c.first);
}
std::string JsonExpect(Name, const json& line, ScriptCommand& c) {
    c.first = JsonString(line, "path");
    // The temporary strings live until the call returns, and CheckExpectParts copies what it
    // keeps, so passing them as views is enough.
    return CheckExpectParts(c, JsonString(line, "key"), JsonValueText(line, "value"));
}
std::string JsonIndex(Name name, const json& line, ScriptCommand& c) {
    auto i = JsonInt(line, "index");
    if (!i) return fmt::format("{} needs a whole \"index\"", name);
    c.a = *i;
    return "";
}
std::string JsonTwoIndices(Name name, const json& line, ScriptCommand& c) {
    auto a = JsonInt(line, "a"), b = JsonInt(line, "b");
    if (!a || !b) return fmt::format("{} needs whole numbers \"a\" and \"b\"", name);
    c.a = *a;
    c.b = *b;
    return "";
}
std::string JsonPanel(Name name, const json& line, ScriptCommand& c) {
    return CheckText(fmt::format("{} needs a \"panel\"", name), JsonString(line, "panel"), c.first);
}
std::string JsonPanelButton(Name name, const json& line, ScriptCommand& c) {
    auto id = JsonInt(line, "id");
    c.first = JsonString(line, "panel");
    if (c.first.empty() || !id) return fmt::format("{} needs \"panel\" and \"id\"", name);
    c.a = *id;
    return "";
}
std::string JsonBooster(Name name, const json& line, ScriptCommand& c) {
    c.first = JsonString(line, "booster");
    if (c.first != "automerge" && c.first != "output")
        return fmt::format("{} needs \"booster\": \"automerge\" or \"output\"", name);
    return "";
}
std::string JsonOffline(Name name, const json& line, ScriptCommand& c) {
    auto it = line.find("double");
    if (it != line.end() && !it->is_boolean())
        return fmt::format("{}: \"double\" is true or false", name);
    // get<bool>() throws on any other type, so the test above has to come first. A missing member
    // means not doubled.
    c.a = it != line.end() && it->get<bool>() ? 1 : 0;
    return "";
}

// Each shape: how a script line and a protocol line write it, and the
// protocol's members as --help shows them. In the order of ArgShape.
struct ShapeForms {
    // Repeats the row's position in the enum so that FormsOf can check it.
    ArgShape shape;
    std::string (*text)(Name, std::string_view, ScriptCommand&);
    std::string (*json)(Name, const json&, ScriptCommand&);
    std::string_view members;
};

// FormsOf indexes this table with the enum's value, so a new ArgShape needs its row at the same
// position, not just somewhere in the list.
constexpr ShapeForms kShapes[] = {
    {ArgShape::None, TextNone, JsonNone, ""},
    {ArgShape::Wait, TextWaitShape, JsonWait,
     R"("seconds":S[,"until":EVENT | "state":"/POINTER","value":V])"},
    {ArgShape::Step, TextNone, JsonStep, R"("seconds":S | "frames":N[,"until":EVENT])"},
    {ArgShape::Frames, TextFrames, JsonFrames, R"("frames":N)"},
    {ArgShape::Path, TextPath, JsonPath, R"("path":PATH)"},
    {ArgShape::TwoPaths, TextTwoPaths, JsonTwoPaths, R"("from":PATH,"to":PATH)"},
    {ArgShape::Point, TextPoint, JsonPoint, R"("x":X,"y":Y)"},
    {ArgShape::ClockShift, TextClockShape, JsonClock, R"("seconds":S)"},
    {ArgShape::File, TextFile, JsonFile, R"("file":FILE)"},
    {ArgShape::PanelOpen, TextPanelOpen, JsonOpenShape,
     R"("panel":CODE[,"params":{"key":INT,...}])"},
    {ArgShape::Text, TextText, JsonText, R"("text":TEXT)"},
    {ArgShape::Expect, TextExpectShape, JsonExpect, R"("path":PATH,"key":KEY,"value":V)"},
    {ArgShape::Index, TextIndex, JsonIndex, R"("index":I)"},
    {ArgShape::TwoIndices, TextTwoIndices, JsonTwoIndices, R"("a":A,"b":B)"},
    {ArgShape::Panel, TextPanel, JsonPanel, R"("panel":CODE)"},
    {ArgShape::PanelButton, TextPanelButton, JsonPanelButton, R"("panel":CODE,"id":ID)"},
    {ArgShape::Booster, TextBooster, JsonBooster, R"("booster":"automerge"|"output")"},
    {ArgShape::Offline, TextOffline, JsonOffline, R"([,"double":true])"},
};

const ShapeForms& FormsOf(ArgShape shape) {
    const auto& forms = kShapes[static_cast<std::size_t>(shape)];
    // The check runs in builds with assertions; where NDEBUG removes it, a row out of order would
    // pick the wrong reader without a message.
    assert(forms.shape == shape && "kShapes follows the order of ArgShape");
    return forms;
}

}  // namespace

// Trims once for all text readers, several of which test for an empty rest or compare it with a
// whole word. The row's name serves their messages.
std::string ReadTextArgs(const CommandRow& row, std::string_view rest, ScriptCommand& c) {
    return FormsOf(row.shape).text(row.name, Trim(rest), c);
}

std::string ReadJsonArgs(const CommandRow& row, const json& line, ScriptCommand& c) {
    return FormsOf(row.shape).json(row.name, line, c);
}

// The view points at a string literal in the table, so it stays valid for the whole run.
std::string_view JsonMembers(ArgShape shape) {
    return FormsOf(shape).members;
}

}  // namespace Nimbra::App
