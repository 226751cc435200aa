#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

namespace Nimbra::App {

namespace {

// Bounds that keep frame counts and clock ticks far from overflow.
constexpr double kMaxWaitSeconds = 1e7;
constexpr double kMaxFrames = 1e9;
constexpr double kMaxClockSeconds = 1e10;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool Number(std::string_view s, double& out) {
    s = Trim(s);
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Splits "A" "B", A -> B, or A B into two paths; false when it is not two.
bool TwoPaths(std::string_view rest, std::string& a, std::string& b) {
    rest = Trim(rest);
    if (!rest.empty() && rest.front() == '"') {
        std::size_t endA = rest.find('"', 1);
        if (endA == std::string_view::npos) return false;
        a = std::string(rest.substr(1, endA - 1));
        std::string_view tail = Trim(rest.substr(endA + 1));
        if (tail.size() < 2 || tail.front() != '"' || tail.back() != '"') return false;
        b = std::string(tail.substr(1, tail.size() - 2));
        return !a.empty() && !b.empty();
    }
    if (std::size_t arrow = rest.find(" -> "); arrow != std::string_view::npos) {
        a = std::string(Trim(rest.substr(0, arrow)));
        b = std::string(Trim(rest.substr(arrow + 4)));
        return !a.empty() && !b.empty();
    }
    std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return false;
    a = std::string(rest.substr(0, space));
    b = std::string(Trim(rest.substr(space + 1)));
    return !b.empty() && b.find(' ') == std::string::npos;
}

std::string Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

}  // namespace

ScriptParse ParseScript(std::string_view text) {
    using Kind = ScriptCommand::Kind;
    ScriptParse out;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string_view line = Trim(raw);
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
            if (!Number(rest, c.number) || c.number < 0 || c.number != std::floor(c.number) ||
                c.number > kMaxFrames)
                return fail(fmt::format("frames needs a whole number from 0 to {}", kMaxFrames));
        } else if (word == "tap") {
            c.kind = Kind::Tap;
            c.first = Unquote(rest);
            if (c.first.empty()) return fail("tap needs a scene path");
        } else if (word == "drag") {
            c.kind = Kind::Drag;
            if (!TwoPaths(rest, c.first, c.second))
                return fail(
                    "drag needs two scene paths (quote paths with spaces, or use \" -> \")");
        } else if (word == "tapworld") {
            c.kind = Kind::TapWorld;
            std::size_t sp = rest.find(' ');
            if (sp == std::string_view::npos || !Number(rest.substr(0, sp), c.x) ||
                !Number(rest.substr(sp + 1), c.y))
                return fail("tapworld needs two numbers X Y");
        } else if (word == "clock") {
            c.kind = Kind::Clock;
            if (rest.empty() || rest.front() != '+' || !Number(rest, c.number) ||
                c.number > kMaxClockSeconds)
                return fail(fmt::format("clock needs +SECONDS (at most {})", kMaxClockSeconds));
        } else if (word == "screenshot" || word == "dump") {
            c.kind = word == "dump" ? Kind::Dump : Kind::Screenshot;
            c.first = Unquote(rest);
            if (c.first.empty()) return fail(fmt::format("{} needs a file name", word));
        } else if (word == "quit" || word == "kill" || word == "background" ||
                   word == "foreground") {
            c.kind = word == "quit"         ? Kind::Quit
                     : word == "kill"       ? Kind::Kill
                     : word == "background" ? Kind::Background
                                            : Kind::Foreground;
            if (!rest.empty()) return fail(fmt::format("{} takes no argument", word));
        } else if (word == "open" || word == "tip") {
            c.kind = word == "open" ? Kind::Open : Kind::Tip;
            c.first = Unquote(rest);
            if (c.first.empty())
                return fail(word == "open" ? "open needs a panel code" : "tip needs a text");
        } else if (word == "buy") {
            c.kind = Kind::Buy;
            if (!rest.empty()) return fail("buy takes no argument");
        } else {
            return fail(fmt::format("unknown command '{}'", word));
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

}  // namespace Nimbra::App
