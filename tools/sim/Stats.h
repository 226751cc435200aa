#pragma once
// Summaries across seeds of a simulation's records: percentiles of the time
// to each cat level, of the waits between buys per hour of the run, of the
// offline award per return, and of the per-minute values; and the deltas
// between two runs on the same seeds (A/B).

#include <limits>
#include <optional>
#include <vector>

#include "RunRecord.h"

namespace Nimbra::Sim {

// A time that never came (a level a seed did not reach).
inline constexpr double kNever = std::numeric_limits<double>::infinity();

// The q-quantile (0..1) with linear interpolation; none for no values.
// kNever values sort last, and a quantile that reaches into them is kNever.
std::optional<double> Percentile(std::vector<double> values, double q);

// The highest level the run had reached at `t` (0 before the first).
int LevelAt(const RunRecord& r, double t);

struct Spread {
    int count = 0;
    double p10 = 0, p50 = 0, p90 = 0, max = 0;
};
Spread SpreadOf(const std::vector<double>& values);

struct LevelRow {
    int level = 0;
    int seeds = 0;   // seeds that reached it
    Spread seconds;  // over every seed that ran; kNever for those that did not reach it
};
std::vector<LevelRow> LevelTable(const std::vector<RunRecord>& runs);

struct WaitRow {
    int hour = 0;  // waits of buys made in [hour, hour + 1) h
    Spread seconds;
};
std::vector<WaitRow> WaitTable(const std::vector<RunRecord>& runs);

struct LongestWait {
    std::uint32_t seed = 0;
    double at = 0;
    double seconds = 0;
};
std::optional<LongestWait> Longest(const std::vector<RunRecord>& runs);

struct ReturnRow {
    int index = 0;  // 1 = the first return
    double at = 0;  // its time on the wall clock
    int seeds = 0;
    int paying = 0;  // returns that paid anything
    Spread creditedSeconds;
    Spread fish;
};
std::vector<ReturnRow> ReturnTable(const std::vector<RunRecord>& runs);

// Per minute, across seeds: the spread of one value of the rows.
struct MinuteSpread {
    int minute = 0;
    Spread value;
};
enum class MinuteValue { CatLevel, Fish, FishPerSecond };
std::vector<MinuteSpread> MinuteTable(const std::vector<RunRecord>& runs, MinuteValue value);

// A special cat that entered a seed's yard, and how much longer that seed
// took from the level it then had to the next than seeds without one.
struct SpecialRow {
    std::uint32_t seed = 0;
    double at = 0;
    int level = 0;                      // the seed's level when it came
    std::optional<double> nextLevelAt;  // none: not within the run
    // (next level - this level) of this seed minus the median of the same
    // gap over seeds with no special cat by their next level; with no next
    // level, the run's end counts as the next (so it is at least this).
    std::optional<double> delay;
};
std::vector<SpecialRow> SpecialTable(const std::vector<RunRecord>& runs, double end);

struct DeltaRow {
    int level = 0;
    std::optional<double> a, b;  // median seconds; none when no seed reached it
    // Median over the seeds that reached it in both of (b - a).
    std::optional<double> pairedDelta;
};
// A and B hold the same seeds in the same order.
std::vector<DeltaRow> DeltaTable(const std::vector<RunRecord>& a, const std::vector<RunRecord>& b);

}  // namespace Nimbra::Sim
