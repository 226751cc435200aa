#pragma once
// Command-line options of the game binary, which is also the end-to-end test
// driver. ParseOptions never exits; main() prints its message and returns 2.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Nimbra::App {

// Which log lines reach stderr (--log FILE keeps every one).
enum class LogLevelOption { Debug, Info, Warn, Error };

struct Options {
    bool headless = false;
    std::optional<int> offscreenWidth;  // --offscreen WxH
    std::optional<int> offscreenHeight;
    // --safe-area T,R,B,L: insets in pixels the screen's notch and home
    // indicator take (a phone's screen played on the desktop).
    std::optional<std::array<int, 4>> safeArea;
    std::string dataDir;    // empty: the user's data directory
    std::string assetsDir;  // empty: found beside the binary
    std::optional<std::uint32_t> seed;
    std::string clock;  // ISO 8601 local date-time, empty: the system clock
    double dt = 1.0 / 60.0;
    bool dtSet = false;  // --dt given: frames run as fast as they can
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::string script;
    bool control = false;  // --control: protocol commands on stdin, answers on stdout
    std::string screenshot;
    std::string dumpState;
    std::string logFile;
    LogLevelOption logLevel = LogLevelOption::Warn;
    std::string scene;  // --scene NAME: start a named scene instead of the game
    bool help = false;
    bool listCommands = false;  // --commands: the command table as Markdown
};

struct ParseResult {
    Options options;
    std::string error;  // empty when parsing succeeded
    bool ok() const { return error.empty(); }
};

// Also refuses options that cannot go together (--headless with
// --offscreen or --screenshot).
ParseResult ParseOptions(const std::vector<std::string>& args);

// True when the run paces itself in real time: nothing limits, scripts or
// controls it and no --dt asks for fast simulation.
bool IsPaced(const Options& options);

// The text printed by --help.
std::string HelpText();

}  // namespace Nimbra::App
