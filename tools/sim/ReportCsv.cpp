// The records of a simulation as CSV, one file per kind, a row per item.

#include <fstream>

#include <fmt/format.h>

#include "ReportParts.h"

namespace Nimbra::Sim {

namespace {

template <class Rows>
bool WriteCsv(const std::filesystem::path& file, const char* header, const Rows& rows,
              std::string& error) {
    std::ofstream out(file);
    out << header << '\n';
    rows(out);
    if (!out) {
        error = fmt::format("cannot write {}", file.string());
        return false;
    }
    return true;
}

}  // namespace

bool WriteCsvFiles(const Simulation& sim, const std::filesystem::path& out, std::string& error) {
    const auto& runs = sim.runs;
    return WriteCsv(
               out / "minutes.csv",
               "seed,minute,playing,fish,fish_per_second,cat_level,cattery_level,cats,"
               "buys,merges,price,special_cats",
               [&](std::ostream& o) {
                   for (const RunRecord& r : runs)
                       for (const MinuteRow& m : r.minutes)
                           o << fmt::format("{},{},{},{:.6g},{:.6g},{},{},{},{},{},{:.6g},{}\n",
                                            r.seed, m.minute, m.playing ? 1 : 0, m.fish,
                                            m.fishPerSecond, m.catLevel, m.catteryLevel, m.cats,
                                            m.buys, m.merges, m.price, m.specialCats);
               },
               error) &&
           WriteCsv(
               out / "levels.csv", "seed,level,seconds",
               [&](std::ostream& o) {
                   for (const RunRecord& r : runs)
                       for (const auto& [level, t] : r.levelAt)
                           o << fmt::format("{},{},{:.1f}\n", r.seed, level, t);
               },
               error) &&
           WriteCsv(
               out / "waits.csv", "seed,at_seconds,wait_seconds",
               [&](std::ostream& o) {
                   for (const RunRecord& r : runs)
                       for (const BuyWait& w : r.waits)
                           o << fmt::format("{},{:.1f},{:.1f}\n", r.seed, w.at, w.seconds);
               },
               error) &&
           WriteCsv(
               out / "returns.csv",
               "seed,return,at_seconds,away_seconds,credited_seconds,offered,fish",
               [&](std::ostream& o) {
                   for (const RunRecord& r : runs)
                       for (std::size_t i = 0; i < r.returns.size(); ++i) {
                           const OfflineReturn& b = r.returns[i];
                           o << fmt::format("{},{},{:.0f},{:.0f},{},{:.6g},{:.6g}\n", r.seed, i + 1,
                                            b.at, b.awaySeconds, b.creditedSeconds, b.offered,
                                            b.fish);
                       }
               },
               error);
}

}  // namespace Nimbra::Sim
