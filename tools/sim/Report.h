#pragma once
// The simulator's output folder: the records as CSV (minutes.csv,
// levels.csv, waits.csv, returns.csv, specials.csv), the pictures (level.png over time with
// the analytic curve of the same tables, fish.png on a log scale, waits.png,
// offline.png for players who come back) with their SVG sources, and a page
// that ties them together (report.md and report.html). An A/B comparison
// writes each side's report into A/ and B/ and, beside them, ab.md, ab.html
// and ab_level.png with the deltas per level.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Player.h"
#include "RunRecord.h"
#include "tables/EconomyCurve.h"

namespace Nimbra::Sim {

struct Simulation {
    std::string name;              // "A", "B" or empty
    std::filesystem::path tables;  // the TableDatas folder played
    PlayerPolicy policy;
    std::vector<RunRecord> runs;
    EconomyCurve curve;  // of the same tables, for comparison
};

// The analytic pace of an attentive player on the tables in `tables`.
EconomyCurve AnalyticCurve(const std::filesystem::path& tables, double hours);

// Writes the folder `out` (created); false with a reason on the first file
// that cannot be written. Pictures that cannot be drawn leave their SVG and
// a note in `warnings`.
bool WriteReport(const Simulation& sim, const std::filesystem::path& out,
                 std::vector<std::string>& warnings, std::string& error);
bool WriteAbReport(const Simulation& a, const Simulation& b, const std::filesystem::path& out,
                   std::vector<std::string>& warnings, std::string& error);

}  // namespace Nimbra::Sim
