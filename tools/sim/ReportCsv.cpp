// The records of a simulation as CSV, one file per kind, a row per item.

#include <fstream>

#include <fmt/format.h>

#include "ReportParts.h"
#include "Stats.h"

namespace Nimbra::Sim {

namespace {

// Opens `file` with its header line; Close says whether every row got there.
class CsvFile {
public:
    // A file that cannot be opened is not reported here: the stream stays in its failed state,
    // later rows write nothing, and Close returns the failure.
    CsvFile(const std::filesystem::path& file, const char* header) : _file(file), _out(file) {
        _out << header << '\n';
    }
    // The format string is checked against the argument types at compile time, but nothing
    // compares it with the header, so a new column must be added in both places.
    template <class... Args>
    void Row(fmt::format_string<Args...> format, Args&&... args) {
        _out << fmt::format(format, std::forward<Args>(args)...) << '\n';
    }
    bool Close(std::string& error) {
        // Closing flushes what is still buffered, so the test must come after it to catch a disk
        // that fills up at the very end.
        _out.close();
        if (_out) return true;
        error = fmt::format("cannot write {}", _file.string());
        return false;
    }

private:
    std::filesystem::path _file;
    std::ofstream _out;
};

// A missing value becomes an empty cell, which a reader can tell apart from a real 0.0.
std::string Optional(const std::optional<double>& v) {
    return v ? fmt::format("{:.1f}", *v) : "";
}

}  // namespace

// Each file is closed and checked before the next is opened. The first failure ends the export,
// and files finished before it stay in the folder.
bool WriteCsvFiles(const Simulation& sim, const std::filesystem::path& out, std::string& error) {
    CsvFile minutes(out / "minutes.csv",
                    "seed,minute,playing,fish,fish_per_second,cat_level,cattery_level,cats,buys,"
                    "merges,price,special_cats");
    // Amounts keep six significant digits, so 1234567 is written as 1.23457e+06; the flag for
    // playing becomes 1 or 0.
    for (const RunRecord& r : sim.runs)
        for (const MinuteRow& m : r.minutes)
            minutes.Row("{},{},{},{:.6g},{:.6g},{},{},{},{},{},{:.6g},{}", r.seed, m.minute,
                        m.playing ? 1 : 0, m.fish, m.fishPerSecond, m.catLevel, m.catteryLevel,
                        m.cats, m.buys, m.merges, m.price, m.specialCats);
    if (!minutes.Close(error)) return false;

    CsvFile levels(out / "levels.csv", "seed,level,seconds");
    for (const RunRecord& r : sim.runs)
        for (const auto& [level, t] : r.levelAt) levels.Row("{},{},{:.1f}", r.seed, level, t);
    if (!levels.Close(error)) return false;

    CsvFile waits(out / "waits.csv", "seed,at_seconds,wait_seconds");
    for (const RunRecord& r : sim.runs)
        for (const BuyWait& w : r.waits) waits.Row("{},{:.1f},{:.1f}", r.seed, w.at, w.seconds);
    if (!waits.Close(error)) return false;

    CsvFile returns(out / "returns.csv",
                    "seed,return,at_seconds,away_seconds,credited_seconds,offered,fish");
    // Returns are numbered from 1 within each seed.
    for (const RunRecord& r : sim.runs)
        for (std::size_t i = 0; i < r.returns.size(); ++i) {
            const OfflineReturn& b = r.returns[i];
            returns.Row("{},{},{:.0f},{:.0f},{},{:.6g},{:.6g}", r.seed, i + 1, b.at, b.awaySeconds,
                        b.creditedSeconds, b.offered, b.fish);
        }
    if (!returns.Close(error)) return false;

    CsvFile specials(out / "specials.csv",
                     "seed,at_seconds,level,next_level_seconds,delay_seconds");
    // SpecialTable also gets the run length, converted from hours to seconds.
    for (const SpecialRow& s : SpecialTable(sim.runs, sim.policy.hours * 3600))
        specials.Row("{},{:.1f},{},{},{}", s.seed, s.at, s.level, Optional(s.nextLevelAt),
                     Optional(s.delay));
    return specials.Close(error);
}

}  // namespace Nimbra::Sim
