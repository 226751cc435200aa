/*
 * Turns an argument list into an Options value by table lookup. ParseOptions finds the row of each
 * option in kOptions, takes the following argument as its value when the row names one, and calls
 * the row's function, which stores the value or refuses it. OptionsHelp walks the same table, so a
 * new row is parsed and documented together. Parsing stops at the first refusal, with the message
 * in ParseResult::error; rules between options are checked after the loop, so their order on the
 * command line does not matter there.
 */
#include "app/Options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "app/CommandTable.h"

namespace Nimbra::App {
namespace {

// The whole text has to be the number: from_chars skips no leading blanks, and the pointer check
// turns down a tail, as in "12px". A value too large for T fails through `ec`. With a tail, `out`
// has already been written, which is why callers parse into locals.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// The first three fields end at a comma and the fourth at the end of the text. "10,0,20,0" is cut
// at 2, 4, 7 and 9; "10,0,20" finds no third comma and fails; a fifth number leaves a comma inside
// the last field, which ParseNumber refuses.
bool ParseInsets(const std::string& text, std::array<int, 4>& out) {
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        if (!ParseNumber(text.substr(from, comma - from), out[static_cast<std::size_t>(i)]) ||
            out[static_cast<std::size_t>(i)] < 0 || out[static_cast<std::size_t>(i)] > 16384)
            return false;
        from = comma + 1;
    }
    return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not wholly a number. Each side must lie in 1 to 16384.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

// --- what each option stores; false when its value is bad ------------------------

bool NonEmpty(std::string& out, const std::string& v) {
    // An empty value is stored too; the false result is what makes ParseOptions report it.
    out = v;
    return !v.empty();
}

// Width and height are set together or not at all, so a test of the width alone, as in Conflicts,
// is enough to tell that the option was given.
bool Offscreen(Options& o, const std::string& v) {
    int w = 0, h = 0;
    if (!ParseSize(v, w, h)) return false;
    o.offscreenWidth = w;
    o.offscreenHeight = h;
    return true;
}

bool SafeArea(Options& o, const std::string& v) {
    std::array<int, 4> insets{};
    if (!ParseInsets(v, insets)) return false;
    o.safeArea = insets;
    return true;
}

// The unsigned 32-bit type sets the range: 4294967295 is accepted, 4294967296 and "-1" are
// refused.
bool Seed(Options& o, const std::string& v) {
    std::uint32_t s = 0;
    if (!ParseNumber(v, s)) return false;
    o.seed = s;
    return true;
}

bool Dt(Options& o, const std::string& v) {
    double d = 0;
    // from_chars also reads "inf" and "nan". NaN compares false with both bounds and would slip
    // through without the isfinite test.
    if (!ParseNumber(v, d) || !std::isfinite(d) || d <= 0 || d > 10) return false;
    o.dt = d;
    // The value alone cannot show that the option was given, since `dt` has a default; IsPaced
    // needs this flag even when the user passes that same step.
    o.dtSet = true;
    return true;
}

bool Seconds(Options& o, const std::string& v) {
    double d = 0;
    // Zero is a valid limit here, unlike for --dt.
    if (!ParseNumber(v, d) || !std::isfinite(d) || d < 0) return false;
    o.seconds = d;
    return true;
}

bool Frames(Options& o, const std::string& v) {
    long long n = 0;
    if (!ParseNumber(v, n) || n < 0) return false;
    o.frames = n;
    return true;
}

bool LogLevel(Options& o, const std::string& v) {
    constexpr std::pair<std::string_view, LogLevelOption> kLevels[] = {
        {"debug", LogLevelOption::Debug},
        {"info", LogLevelOption::Info},
        {"warn", LogLevelOption::Warn},
        {"error", LogLevelOption::Error}};
    for (const auto& [name, level] : kLevels) {
        // Names match exactly, so "Warn" is refused; the row's hint then lists the accepted
        // spellings.
        if (v != name) continue;
        o.logLevel = level;
        return true;
    }
    return false;
}

struct OptionRow {
    std::string_view name;
    // Also steers parsing: a non-empty text makes ParseOptions consume the next argument.
    std::string_view value;  // what it takes; empty: a flag
    std::string_view help;   // lines after the first start with '\n'
    // A plain function pointer, so a lambda in the table cannot capture. Flags get an empty string
    // and ignore it; their assignment yields true, which doubles as success.
    bool (*apply)(Options&, const std::string&);
    std::string_view hint = "";  // added to the message about a bad value
};

// The options, in the order --help lists them.
constexpr OptionRow kOptions[] = {
    {"--headless", "", "run without drawing, window or audio device (no screenshots)",
     [](Options& o, const std::string&) { return o.headless = true; }},
    {"--offscreen", "WxH", "draw into an offscreen surface of that size (no window)", Offscreen},
    {"--safe-area", "T,R,B,L",
     "screen insets in pixels a notch or home indicator\ntakes (default none)", SafeArea},
    {"--data-dir", "DIR", "persistent data directory",
     [](Options& o, const std::string& v) { return NonEmpty(o.dataDir, v); }},
    {"--assets", "DIR", "built-in resource store (default: beside the binary)",
     [](Options& o, const std::string& v) { return NonEmpty(o.assetsDir, v); }},
    {"--seed", "N", "seed of the shared random source", Seed},
    {"--clock", "ISO8601", "start the local wall clock there (e.g. 2026-01-31T23:59:00)",
     [](Options& o, const std::string& v) { return NonEmpty(o.clock, v); }},
    {"--dt", "S",
     "seconds per frame (default 1/60); given, frames run as\nfast as they can (fast simulation)",
     Dt},
    {"--seconds", "S", "run that long, then quit cleanly", Seconds},
    {"--frames", "N", "run N frames, then quit cleanly", Frames},
    {"--script", "FILE", "scripted input and commands, one per line",
     [](Options& o, const std::string& v) { return o.script = v, true; }},
    {"--control", "",
     "read protocol commands from stdin, answer on stdout\n(one JSON object a line)",
     [](Options& o, const std::string&) { return o.control = true; }},
    {"--screenshot", "FILE", "save the last frame as PNG (offscreen or window)",
     [](Options& o, const std::string& v) { return o.screenshot = v, true; }},
    {"--dump-state", "FILE", "at exit, write the game state as JSON",
     [](Options& o, const std::string& v) { return o.dumpState = v, true; }},
    {"--log", "FILE", "also write every log line, of every level, to FILE",
     [](Options& o, const std::string& v) { return o.logFile = v, true; }},
    {"--log-level", "LEVEL",
     "lines shown on stderr: debug or info (all), warn\n(default: warnings and errors), error",
     LogLevel, " (debug, info, warn, error)"},
    {"--scene", "NAME", "start the named scene instead of the game",
     [](Options& o, const std::string& v) { return o.scene = v, true; }},
    {"--commands", "", "print the commands as the README lists them",
     [](Options& o, const std::string&) { return o.listCommands = true; }},
    {"--help", "", "print this text", [](Options& o, const std::string&) { return o.help = true; }},
};

const OptionRow* FindOption(std::string_view name) {
    // The short form is an alias outside the table, so --help does not list it.
    if (name == "-h") name = "--help";
    for (const OptionRow& row : kOptions)
        if (row.name == name) return &row;
    return nullptr;
}

// Options that cannot go together; empty when they can.
std::string Conflicts(const Options& o) {
    // The optional is tested for presence, not for its number.
    if (o.headless && o.offscreenWidth)
        return "--headless and --offscreen cannot be combined (offscreen draws, headless does not)";
    if (o.headless && !o.screenshot.empty())
        return "--screenshot needs drawing: use --offscreen WxH (or a window) instead of "
               "--headless";
    return "";
}

std::string OptionsHelp() {
    std::string out;
    for (const OptionRow& row : kOptions) {
        std::string head =
            row.value.empty() ? std::string(row.name) : fmt::format("{} {}", row.name, row.value);
        std::string_view help = row.help;
        // One pass per line of help text. Only the first carries the option's name; later ones pad
        // the same 24 columns with blanks so the text stays aligned. A longer head is not cut but
        // pushes its text to the right.
        for (bool first = true; !help.empty(); first = false) {
            std::size_t nl = help.find('\n');
            out += fmt::format("  {:24}{}\n", first ? head : "", help.substr(0, nl));
            help = nl == std::string_view::npos ? "" : help.substr(nl + 1);
        }
    }
    return out;
}

}  // namespace

// The sentence about pacing restates IsPaced by hand, so a change to one calls for a change to the
// other.
std::string HelpText() {
    return "Usage: nimbra [options]\n" + OptionsHelp() + "\n" + CommandsHelp() +
           "\nWithout --frames, --seconds, --dt, a script or --control a run goes at real\n"
           "  time (60 frames a second) until a quit request; with them it runs as fast as\n"
           "  it can.\n"
           "Exit codes: 0 done (also after kill), 1 a script line could not be carried out,\n"
           "  2 bad options, script, clock, scene, or a missing or unreadable assets folder.\n";
}

// A repeated option overwrites the earlier value, so the last one wins. After an error, `options`
// still holds what the earlier arguments stored, so look at ok() first. --help does not end the
// loop: a bad option after it is still an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRow* row = FindOption(a);
        if (!row) {
            r.error = fmt::format("unknown option '{}' (see --help)", a);
            return r;
        }
        std::string value;
        if (!row->value.empty()) {
            if (i + 1 >= args.size()) {
                r.error = fmt::format("option {} needs a value", a);
                return r;
            }
            // Advancing `i` keeps the value from being read as an option in the next pass. It is
            // taken as it stands: in "--seed --headless" the second word becomes the seed's value
            // and is refused as a number.
            value = args[++i];
        }
        if (!row->apply(r.options, value)) {
            r.error = fmt::format("bad value for {}: '{}'{}", a, value, row->hint);
            return r;
        }
    }
    // An empty text from Conflicts leaves ok() true.
    r.error = Conflicts(r.options);
    return r;
}

bool IsPaced(const Options& o) {
    // Limits count by presence, so "--frames 0" also makes the run unpaced.
    return !o.frames && !o.seconds && o.script.empty() && !o.dtSet && !o.control;
}

}  // namespace Nimbra::App
