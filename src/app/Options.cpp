#include "app/Options.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace Nimbra::App {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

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

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string HelpText() {
    return "Usage: nimbra [options]\n"
           "  --headless              run without drawing, window or audio device (no "
           "screenshots)\n"
           "  --offscreen WxH         draw into an offscreen surface of that size (no window)\n"
           "  --safe-area T,R,B,L     screen insets in pixels a notch or home indicator\n"
           "                          takes (default none)\n"
           "  --data-dir DIR          persistent data directory\n"
           "  --assets DIR            built-in resource store (default: beside the binary)\n"
           "  --seed N                seed of the shared random source\n"
           "  --clock ISO8601         start the local wall clock there (e.g. 2026-01-31T23:59:00)\n"
           "  --dt S                  seconds per frame (default 1/60); given, frames run as\n"
           "                          fast as they can (fast simulation)\n"
           "  --seconds S             run that long, then quit cleanly\n"
           "  --frames N              run N frames, then quit cleanly\n"
           "  --script FILE           scripted input and commands, one per line\n"
           "  --screenshot FILE       save the last frame as PNG (offscreen or window)\n"
           "  --dump-state FILE       at exit, write the game state as JSON\n"
           "  --log FILE              also write every log line, of every level, to FILE\n"
           "  --log-level LEVEL       lines shown on stderr: debug or info (all), warn\n"
           "                          (default: warnings and errors), error\n"
           "  --scene NAME            start the named scene instead of the game\n"
           "  --help                  print this text\n"
           "\n"
           "Script lines ('#' starts a comment):\n"
           "  wait SECONDS | frames N | clock +SECONDS | quit | kill | background | foreground\n"
           "  tap PATH                 press and release on a UI element or scene object\n"
           "  press PATH | move PATH | release\n"
           "                           hold the pointer down on PATH, slide it onto PATH\n"
           "                           (following it if it moves), let go where it is\n"
           "  drag PATH PATH           press, move and release; lets go on the target where\n"
           "                           it is then; paths with spaces: \"A B\" -> \"C D\",\n"
           "                           A B -> C D or \"A B\" \"C D\"\n"
           "  tapworld X Y             tap a world point through the main camera\n"
           "  screenshot FILE | dump FILE   (screenshot: offscreen or window, not --headless)\n"
           "  open CODE [key=INT ...]  open a panel by its code name with whole-number\n"
           "                           parameters (open SellCatUI index=3 id=1); waits\n"
           "                           until it is open\n"
           "  tip TEXT                 show a floating tip; waits until it is on screen\n"
           "  buy                      buy the waiting cat in the yard (as the buy button)\n"
           "  expect PATH KEY VALUE    fail unless the object's value reads VALUE; KEY is\n"
           "                           exists, active, activeInHierarchy, enabled, x, y,\n"
           "                           anchoredX, anchoredY, layer, childCount, or a widget\n"
           "                           field: text, value, fill, color (#RRGGBB[AA]), sprite,\n"
           "                           alpha, interactable; Type.field picks a component\n"
           "                           (Button.enabled). Quote PATH if a name in it is a key.\n"
           "  expect state:/POINTER VALUE\n"
           "                           the same for any value of the state dump, by JSON\n"
           "                           pointer (state:/fish/Num, state:/panels/0,\n"
           "                           state:/host/requests/0/name)\n"
           "  Numbers match within 1e-4, arrays and objects as JSON.\n"
           "Without --frames, --seconds, --dt or a script a run goes at real time (60 frames\n"
           "  a second) until a quit request; with them it runs as fast as it can.\n"
           "Exit codes: 0 done (also after kill), 1 a script line could not be carried out,\n"
           "  2 bad options, script, clock, scene, or a missing or unreadable assets folder.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = fmt::format("option {} needs a value", a);
                return false;
            }
            out = args[++i];
            return true;
        };
        auto bad = [&](const std::string& v) {
            r.error = fmt::format("bad value for {}: '{}'", a, v);
            return r;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            if (!value(v)) return r;
            int w = 0, h = 0;
            if (!ParseSize(v, w, h)) return bad(v);
            o.offscreenWidth = w;
            o.offscreenHeight = h;
        } else if (a == "--safe-area") {
            if (!value(v)) return r;
            std::array<int, 4> insets{};
            if (!ParseInsets(v, insets)) return bad(v);
            o.safeArea = insets;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
            if (o.dataDir.empty()) return bad(o.dataDir);
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return r;
            if (o.assetsDir.empty()) return bad(o.assetsDir);
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint32_t s = 0;
            if (!ParseNumber(v, s)) return bad(v);
            o.seed = s;
        } else if (a == "--clock") {
            if (!value(o.clock)) return r;
            if (o.clock.empty()) return bad(o.clock);
        } else if (a == "--dt") {
            if (!value(v)) return r;
            double d = 0;
            if (!ParseNumber(v, d) || !std::isfinite(d) || d <= 0 || d > 10) return bad(v);
            o.dt = d;
            o.dtSet = true;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double d = 0;
            if (!ParseNumber(v, d) || !std::isfinite(d) || d < 0) return bad(v);
            o.seconds = d;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long long n = 0;
            if (!ParseNumber(v, n) || n < 0) return bad(v);
            o.frames = n;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--dump-state") {
            if (!value(o.dumpState)) return r;
        } else if (a == "--log") {
            if (!value(o.logFile)) return r;
        } else if (a == "--log-level") {
            if (!value(v)) return r;
            if (v == "debug") {
                o.logLevel = LogLevelOption::Debug;
            } else if (v == "info") {
                o.logLevel = LogLevelOption::Info;
            } else if (v == "warn") {
                o.logLevel = LogLevelOption::Warn;
            } else if (v == "error") {
                o.logLevel = LogLevelOption::Error;
            } else {
                r.error =
                    fmt::format("bad value for --log-level: '{}' (debug, info, warn, error)", v);
                return r;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else {
            r.error = fmt::format("unknown option '{}' (see --help)", a);
            return r;
        }
    }
    if (o.headless && o.offscreenWidth)
        r.error =
            "--headless and --offscreen cannot be combined (offscreen draws, headless does not)";
    else if (o.headless && !o.screenshot.empty())
        r.error =
            "--screenshot needs drawing: use --offscreen WxH (or a window) instead of --headless";
    return r;
}

bool IsPaced(const Options& o) {
    return !o.frames && !o.seconds && o.script.empty() && !o.dtSet;
}

}  // namespace Nimbra::App
