// nimbra-sim: plays the real game in process over many seeds with a player
// policy and reports its pacing; with --ab, compares two table folders on the
// same seeds. Prints a summary; writes the report folder only with --out.

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "Report.h"
#include "Simulate.h"
#include "Stats.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "tables/TableChecker.h"

namespace {

using namespace Nimbra::Sim;

// Usage prints this on stderr and --help on stdout. The defaults are only quoted here, so a change
// to one has to be made in both places.
constexpr const char* kUsage =
    "usage: nimbra-sim [options]\n"
    "  --tables DIR          play the tables in DIR (a TableDatas copy, or an assets root)\n"
    "  --ab DIR_A DIR_B      compare two table folders on the same seeds\n"
    "  --player eager|casual eager plays without a break; casual plays --session\n"
    "                        minutes every --every hours and takes the offline award\n"
    "  --hours H             length of the run on the wall clock (eager 3, casual 48)\n"
    "  --session MIN         casual: minutes of play a session (default 5)\n"
    "  --every H             casual: hours from one session to the next (default 2)\n"
    "  --ads on|off          watch videos for rewards (default off)\n"
    "  --boosters on|off     start both boosters whenever possible; needs ads (default off)\n"
    "  --seeds N             seeds to play (default 20), from --first-seed (default 1)\n"
    "  --jobs N              worker processes at a time (default NIMBRA_JOBS, else the cores)\n"
    "  --dt S                game seconds a frame (default 0.1)\n"
    "  --assets DIR          the game's resource store (default: beside the binary)\n"
    "  --out DIR             write the report there: CSV, pictures, report.md/.html\n";

// Returns the exit code for bad arguments, so main can return the call directly. An empty reason
// prints the usage text alone.
int Usage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "nimbra-sim: %s\n", why.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

// Accepts the text only if strtod consumes all of it and the value is finite: "0.5" passes, while
// "5x", an empty string, "inf" and "nan" do not. `out` is written even on failure.
bool Number(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// Leaves `out` untouched when the word is neither of the two.
bool OnOff(const std::string& text, bool& out) {
    if (text != "on" && text != "off") return false;
    out = text == "on";
    return true;
}

// A NIMBRA_JOBS that is unset, zero, negative or not a number falls back to the core count.
// hardware_concurrency may report 0 when it cannot tell, hence the floor of 1.
int DefaultJobs() {
    if (const char* env = std::getenv("NIMBRA_JOBS"); env && std::atoi(env) > 0)
        return std::atoi(env);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void PrintSummary(const Simulation& sim) {
    std::printf("%s%s%s\n", sim.name.empty() ? "" : sim.name.c_str(), sim.name.empty() ? "" : ": ",
                sim.tables.string().c_str());
    // Shows both an absent time and kNever as "never"; 90 s becomes "1.5".
    auto minutes = [](std::optional<double> seconds) {
        return seconds && !std::isinf(*seconds) ? fmt::format("{:.1f}", *seconds / 60)
                                                : std::string("never");
    };
    std::printf("level  seeds   p10 min   p50 min   p90 min   curve min\n");
    for (const LevelRow& l : LevelTable(sim.runs))
        std::printf("%5d  %5d  %8s  %8s  %8s  %10s\n", l.level, l.seeds,
                    minutes(l.seconds.p10).c_str(), minutes(l.seconds.p50).c_str(),
                    minutes(l.seconds.p90).c_str(),
                    minutes(sim.curve.SecondsToLevel(l.level)).c_str());
    // The rows count hours from 0, so buys within the first 3600 s print as hour 1.
    for (const WaitRow& w : WaitTable(sim.runs))
        std::printf("waits in hour %d: %d buys, median %.0f s, p90 %.0f s, longest %.0f s\n",
                    w.hour + 1, w.seconds.count, w.seconds.p50, w.seconds.p90, w.seconds.max);
    // The fraction sets the returns that paid against the seeds that had this return at all, so
    // its lower number can be smaller than the seeds played. A return at 7200 s prints as 2.0 h.
    for (const ReturnRow& r : ReturnTable(sim.runs))
        std::printf("return %d at %.1f h: %d/%d paid, median %.1f min credited\n", r.index,
                    r.at / 3600, r.paying, r.seeds, r.creditedSeconds.p50 / 60);
    // Failed seeds are only listed; they do not change the exit code.
    for (const RunRecord& r : sim.runs)
        if (!r.error.empty()) std::printf("seed %u failed: %s\n", r.seed, r.error.c_str());
}

// Reads sim.tables, so it has to come after Simulate has filled it. Problems go to stderr and do
// not stop the program.
void WarnTableProblems(const Simulation& sim) {
    const auto problems = Nimbra::CheckTableDirectory(sim.tables.string());
    for (const auto& p : problems)
        std::fprintf(stderr, "nimbra-sim: table problem: %s\n", p.ToString().c_str());
}

}  // namespace

// Parses the options, plays one simulation or two, prints each summary and writes a report if
// asked. The exit code is 0 for success or --help, 2 for bad arguments or tables that cannot be
// played, and 1 when the report fails.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    SimulateOptions options;
    options.jobs = DefaultJobs();
    // tablesA serves both --tables and the first folder of --ab. Left empty, it makes Simulate use
    // the store's own tables.
    std::string tablesA, tablesB, out;
    bool ab = false, hoursGiven = false;
    std::string player = "eager";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves `i` past it. `a` still refers
        // to the option itself, so the messages below can name it.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        double n = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--tables") {
            if (!value(tablesA)) return Usage("--tables needs a folder");
        } else if (a == "--ab") {
            if (!value(tablesA) || !value(tablesB)) return Usage("--ab needs two folders");
            ab = true;
        } else if (a == "--player") {
            if (!value(player) || (player != "eager" && player != "casual"))
                return Usage("--player is eager or casual");
        } else if (a == "--hours" || a == "--session" || a == "--every" || a == "--dt" ||
                   a == "--seeds" || a == "--first-seed" || a == "--jobs") {
            // Zero and negative numbers are turned away, and the upper bound keeps the casts below
            // within the range of their integer types.
            if (!value(v) || !Number(v, n) || !(n > 0) || n > 1e6)
                return Usage(a + " needs a positive number");
            if (a == "--hours") options.policy.hours = n, hoursGiven = true;
            if (a == "--session") options.policy.sessionMinutes = n;
            if (a == "--every") options.policy.everyHours = n;
            if (a == "--dt") options.policy.dt = n;
            if (a == "--seeds") options.seeds = static_cast<int>(n);
            if (a == "--first-seed") options.firstSeed = static_cast<std::uint32_t>(n);
            if (a == "--jobs") options.jobs = static_cast<int>(n);
        } else if (a == "--ads" || a == "--boosters") {
            bool on = false;
            if (!value(v) || !OnOff(v, on)) return Usage(a + " is on or off");
            (a == "--ads" ? options.policy.ads : options.policy.boosters) = on;
        } else if (a == "--assets") {
            if (!value(v)) return Usage("--assets needs a folder");
            options.assets = v;
        } else if (a == "--out") {
            if (!value(out)) return Usage("--out needs a folder");
        } else {
            return Usage("unknown option " + a);
        }
    }
    if (options.policy.dt > 1) return Usage("--dt above 1 s would skip the game's timers");
    options.policy.kind =
        player == "casual" ? PlayerPolicy::Kind::Casual : PlayerPolicy::Kind::Eager;
    // Decided after the loop, so --hours and --player work in either order and a length given by
    // the user is kept.
    if (!hoursGiven && options.policy.kind == PlayerPolicy::Kind::Casual) options.policy.hours = 48;
    if (options.assets.empty()) options.assets = Engine::Resources::DefaultRoot();
    // Silences the log of this process; each worker does the same for itself in WorkerMain.
    Engine::Log::SetStderrEnabled(false);

    const auto start = std::chrono::steady_clock::now();
    std::vector<Simulation> sims(ab ? 2 : 1);
    for (std::size_t s = 0; s < sims.size(); ++s) {
        // Only the table folder differs between the two simulations. Seeds and policy stay equal,
        // so run i of A matches run i of B, as DeltaTable requires.
        SimulateOptions one = options;
        one.tables = s == 0 ? tablesA : tablesB;
        std::string error;
        // When B fails, the program ends here with A's summary already printed and no report
        // written.
        if (!Simulate(one, sims[s], error)) {
            std::fprintf(stderr, "nimbra-sim: %s\n", error.c_str());
            return 2;
        }
        // PrintSummary puts the name before the folder, so it must be set first. A single
        // simulation stays unnamed.
        if (ab) sims[s].name = s == 0 ? "A" : "B";
        WarnTableProblems(sims[s]);
        PrintSummary(sims[s]);
    }
    // Covers the play, table checks and summaries of the simulations, but not the report, which is
    // written afterwards.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d seed(s) x %zu, %s: %.2f s wall\n", options.seeds, sims.size(),
                options.policy.Describe().c_str(), wall);
    if (out.empty()) return 0;
    std::vector<std::string> warnings;
    std::string error;
    const bool ok = ab ? WriteAbReport(sims[0], sims[1], out, warnings, error)
                       : WriteReport(sims[0], out, warnings, error);
    // Warnings are printed whether or not the report succeeded, ahead of the reason for a failure.
    for (const auto& w : warnings) std::fprintf(stderr, "nimbra-sim: %s\n", w.c_str());
    if (!ok) {
        std::fprintf(stderr, "nimbra-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("report: %s/%s\n", out.c_str(), ab ? "ab.html" : "report.html");
    return 0;
}
