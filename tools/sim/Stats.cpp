/*
 * Turns run records into table rows. The level, wait, return and minute tables group values under
 * a key and reduce each group through SpreadOf, which takes its quantiles from Percentile. Where
 * an ordered map does the grouping, it also puts the rows in ascending order. DeltaTable builds on
 * LevelTable, and SpecialTable on LevelAt and UsualGap. The functions share no state and only read
 * the records.
 */
#include "Stats.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Nimbra::Sim {

// Takes the values by copy because it sorts them. The rank is q * (n - 1): for {10, 20, 30, 40}
// and q 0.9 it is 2.7, so the result is 30 + 0.7 * 10 = 37.
std::optional<double> Percentile(std::vector<double> values, double q) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const double pos = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(pos));
    // Keeps the upper rank inside the vector when q is 1 or there is a single value.
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    const double frac = pos - static_cast<double>(lo);
    if (frac == 0) return values[lo];
    // Infinite values stand for "never": between a time and never, the
    // nearer of the two ranks decides.
    if (std::isinf(values[hi])) return frac >= 0.5 ? values[hi] : values[lo];
    // Both values are finite here, since infinity sorts last and was handled above; infinity minus
    // infinity would give NaN.
    return values[lo] + (values[hi] - values[lo]) * frac;
}

Spread SpreadOf(const std::vector<double>& values) {
    Spread s;
    s.count = static_cast<int>(values.size());
    // Leaves early because Percentile gives none for no values and must not be dereferenced then.
    // A count of 0 marks the other zeros as no measurement.
    if (values.empty()) return s;
    s.p10 = *Percentile(values, 0.1);
    s.p50 = *Percentile(values, 0.5);
    s.p90 = *Percentile(values, 0.9);
    s.max = *std::max_element(values.begin(), values.end());
    return s;
}

std::vector<LevelRow> LevelTable(const std::vector<RunRecord>& runs) {
    std::map<int, int> reached;
    for (const RunRecord& r : runs)
        for (const auto& [level, t] : r.levelAt) ++reached[level];
    std::vector<LevelRow> rows;
    for (const auto& [level, seeds] : reached) {
        // A seed that never got there counts as never, not as missing: the
        // p90 of a level one seed in five misses is "never".
        std::vector<double> times;
        for (const RunRecord& r : runs) {
            // A failed run is left out of the times instead of counting as never.
            if (!r.error.empty()) continue;
            auto it = r.levelAt.find(level);
            times.push_back(it == r.levelAt.end() ? kNever : it->second);
        }
        rows.push_back({level, seeds, SpreadOf(times)});
    }
    return rows;
}

std::vector<WaitRow> WaitTable(const std::vector<RunRecord>& runs) {
    // A buy at 7300 s falls under key 2, the third hour of the run.
    std::map<int, std::vector<double>> byHour;
    for (const RunRecord& r : runs)
        for (const BuyWait& w : r.waits) byHour[static_cast<int>(w.at / 3600)].push_back(w.seconds);
    std::vector<WaitRow> rows;
    for (const auto& [hour, waits] : byHour) rows.push_back({hour, SpreadOf(waits)});
    return rows;
}

// The strict comparison keeps the first of equally long waits, in the order of the runs.
std::optional<LongestWait> Longest(const std::vector<RunRecord>& runs) {
    std::optional<LongestWait> best;
    for (const RunRecord& r : runs)
        for (const BuyWait& w : r.waits)
            if (!best || w.seconds > best->seconds) best = LongestWait{r.seed, w.at, w.seconds};
    return best;
}

std::vector<ReturnRow> ReturnTable(const std::vector<RunRecord>& runs) {
    std::vector<ReturnRow> rows;
    std::vector<std::vector<double>> credited, fish;
    for (const RunRecord& r : runs) {
        for (std::size_t i = 0; i < r.returns.size(); ++i) {
            // Runs may differ in their number of returns, so a row is added when some run first
            // gets that far, and its time comes from that run. The three vectors grow together,
            // which keeps index i valid in all of them.
            if (rows.size() <= i) {
                rows.push_back({static_cast<int>(i) + 1, r.returns[i].at, 0, 0, {}, {}});
                credited.emplace_back();
                fish.emplace_back();
            }
            const OfflineReturn& back = r.returns[i];
            ++rows[i].seeds;
            if (back.fish > 0) ++rows[i].paying;
            credited[i].push_back(static_cast<double>(back.creditedSeconds));
            fish[i].push_back(back.fish);
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].creditedSeconds = SpreadOf(credited[i]);
        rows[i].fish = SpreadOf(fish[i]);
    }
    return rows;
}

std::vector<MinuteSpread> MinuteTable(const std::vector<RunRecord>& runs, MinuteValue value) {
    std::map<int, std::vector<double>> byMinute;
    for (const RunRecord& r : runs) {
        for (const MinuteRow& m : r.minutes) {
            const double v = value == MinuteValue::CatLevel ? m.catLevel
                             : value == MinuteValue::Fish   ? m.fish
                                                            : m.fishPerSecond;
            byMinute[m.minute].push_back(v);
        }
    }
    std::vector<MinuteSpread> rows;
    for (const auto& [minute, values] : byMinute) rows.push_back({minute, SpreadOf(values)});
    return rows;
}

// Takes the maximum over the levels reached by `t`, so it does not depend on their times rising
// with the level.
int LevelAt(const RunRecord& r, double t) {
    int level = 0;
    for (const auto& [l, at] : r.levelAt)
        if (at <= t) level = std::max(level, l);
    return level;
}

namespace {

// Median seconds from `level` to the next over seeds with no special cat
// before they reached the next.
std::optional<double> UsualGap(const std::vector<RunRecord>& runs, int level) {
    std::vector<double> gaps;
    for (const RunRecord& r : runs) {
        auto from = r.levelAt.find(level), to = r.levelAt.find(level + 1);
        if (from == r.levelAt.end() || to == r.levelAt.end()) continue;
        // Looks only at the front entry, so it relies on specialAt being in ascending order.
        if (!r.specialAt.empty() && r.specialAt.front() <= to->second) continue;
        gaps.push_back(to->second - from->second);
    }
    return Percentile(gaps, 0.5);
}

}  // namespace

std::vector<SpecialRow> SpecialTable(const std::vector<RunRecord>& runs, double end) {
    std::vector<SpecialRow> rows;
    for (const RunRecord& r : runs) {
        for (double t : r.specialAt) {
            SpecialRow row{
                .seed = r.seed, .at = t, .level = LevelAt(r, t), .nextLevelAt = {}, .delay = {}};
            auto from = r.levelAt.find(row.level);
            auto to = r.levelAt.find(row.level + 1);
            if (to != r.levelAt.end()) row.nextLevelAt = to->second;
            // With level 5 at 600 s, level 6 at 1500 s and a usual gap of 500 s, the delay is 1500
            // - 600 - 500 = 400 s. It stays empty if this seed has no time for its level or no
            // seed supplies a usual gap.
            const auto usual = UsualGap(runs, row.level);
            if (from != r.levelAt.end() && usual)
                row.delay = row.nextLevelAt.value_or(end) - from->second - *usual;
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<DeltaRow> DeltaTable(const std::vector<RunRecord>& a, const std::vector<RunRecord>& b) {
    std::map<int, DeltaRow> rows;
    // A median of never becomes empty, so a side can be empty even though some seeds reached the
    // level.
    auto median = [](const LevelRow& l) {
        return std::isinf(l.seconds.p50) ? std::nullopt : std::optional<double>(l.seconds.p50);
    };
    for (const LevelRow& l : LevelTable(a)) rows[l.level].a = median(l);
    for (const LevelRow& l : LevelTable(b)) rows[l.level].b = median(l);
    // Runs are paired by index. A seed that reaches a level at 900 s in A and 840 s in B adds -60.
    std::map<int, std::vector<double>> paired;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        for (const auto& [level, t] : a[i].levelAt)
            if (auto it = b[i].levelAt.find(level); it != b[i].levelAt.end())
                paired[level].push_back(it->second - t);
    std::vector<DeltaRow> out;
    for (auto& [level, row] : rows) {
        row.level = level;
        // The subscript makes an empty list for a level that no pair shares, and Percentile turns
        // that into none.
        row.pairedDelta = Percentile(paired[level], 0.5);
        out.push_back(row);
    }
    return out;
}

}  // namespace Nimbra::Sim
