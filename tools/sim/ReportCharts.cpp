// The pictures of a report: level over time against the analytic curve,
// fish on a log scale, the waits between buys, the offline award per return.

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "ReportParts.h"
#include "Stats.h"

namespace Nimbra::Sim {

namespace {

constexpr std::size_t kSeedLines = 40;  // seeds drawn one by one
constexpr std::size_t kWaitSeeds = 30;  // seeds whose waits are dotted
constexpr double kWaitBucketMinutes = 10;

double Hours(double seconds) {
    return seconds / 3600;
}

// Turns level times in seconds into points in hours. The line starts at level 1 at hour 0, and the
// last level is repeated at the end so that it runs on to the edge. With levels 2 at 1800 s and 3
// at 5400 s and an end of 7200 s, the points are (0,1), (0.5,2), (1.5,3), (2,3); with no levels at
// all it is flat at 1.
std::vector<std::pair<double, double>> Steps(const std::map<int, double>& levelAt, double end) {
    std::vector<std::pair<double, double>> pts{{0, 1}};
    for (const auto& [level, t] : levelAt) pts.emplace_back(Hours(t), level);
    pts.emplace_back(Hours(end), pts.back().second);
    return pts;
}

// Draws one measure as a p10 to p90 band plus its median in the same color. Band x, low and high
// are pushed together per row, so the three lists keep equal length and matching indexes.
void AddSpread(Chart& c, const std::vector<MinuteSpread>& rows, const std::string& color,
               const std::string& bandLabel, const std::string& lineLabel) {
    ChartBand band{bandLabel, color, {}, {}, {}};
    ChartLine median{lineLabel, color, {}, 2.5};
    for (const MinuteSpread& m : rows) {
        const double h = m.minute / 60.0;
        band.x.push_back(h);
        band.low.push_back(m.value.p10);
        band.high.push_back(m.value.p90);
        median.points.emplace_back(h, m.value.p50);
    }
    c.bands.push_back(std::move(band));
    c.lines.push_back(std::move(median));
}

// Dashed, so that the curve stands apart from a solid median, even one of the same color as in the
// A/B chart.
ChartLine CurveLine(const EconomyCurve& curve, double end, const std::string& label,
                    const std::string& color) {
    ChartLine line{label, color, Steps(curve.LevelReachedAt, end), 2};
    line.dashed = true;
    line.steps = true;
    return line;
}

}  // namespace

Chart LevelChart(const Simulation& sim) {
    Chart c;
    c.title =
        fmt::format("Cat level over time — {} ({} seeds)", sim.policy.Describe(), sim.runs.size());
    c.xLabel = "hours since the first launch";
    c.yLabel = "cat level";
    // Steps expects seconds, while the policy counts in hours.
    const double end = sim.policy.hours * 3600;
    for (std::size_t i = 0; i < sim.runs.size() && i < kSeedLines; ++i) {
        // Only the first seed carries label text, so the group is named once rather than up to
        // forty times. Seeds past the limit are not drawn here but still count in the spread
        // below.
        ChartLine seed{i == 0 ? "single seeds" : "", "#7f7f7f", Steps(sim.runs[i].levelAt, end), 1};
        seed.opacity = 0.35;
        seed.steps = true;
        c.lines.push_back(std::move(seed));
    }
    AddSpread(c, MinuteTable(sim.runs, MinuteValue::CatLevel), "#1f77b4", "p10–p90 of seeds",
              "median of seeds");
    c.lines.push_back(CurveLine(sim.curve, end, "analytic curve (tables curve)", "#ff7f0e"));
    // Dots come from all seeds, not only the ones drawn as lines, each at the level its own run
    // had at that moment.
    ChartDots special{"a special cat enters the yard", "#d62728", {}, 4};
    for (const RunRecord& r : sim.runs)
        for (double t : r.specialAt) special.points.emplace_back(Hours(t), LevelAt(r, t));
    c.dots.push_back(std::move(special));
    return c;
}

Chart FishChart(const Simulation& sim) {
    Chart c;
    c.title = fmt::format("Fish and output over time — {}", sim.policy.Describe());
    c.xLabel = "hours since the first launch";
    c.yLabel = "fish (log scale)";
    c.logY = true;
    AddSpread(c, MinuteTable(sim.runs, MinuteValue::Fish), "#2ca02c", "fish held, p10–p90",
              "fish held, median");
    AddSpread(c, MinuteTable(sim.runs, MinuteValue::FishPerSecond), "#9467bd",
              "output per second, p10–p90", "output per second, median");
    return c;
}

Chart WaitsChart(const Simulation& sim) {
    Chart c;
    c.title = "Waits between buys";
    c.xLabel = "hours since the first launch (time of the buy)";
    c.yLabel = "seconds since the previous buy (log scale)";
    c.logY = true;
    ChartDots dots{"one buy", "#1f77b4", {}, 1.6};
    std::map<int, std::vector<double>> buckets;
    for (std::size_t i = 0; i < sim.runs.size(); ++i) {
        for (const BuyWait& w : sim.runs[i].waits) {
            // A log axis has no place for zero, so waits under 0.1 s are drawn at 0.1. The buckets
            // below receive the raw value, and only the finished percentile is raised.
            if (i < kWaitSeeds) dots.points.emplace_back(Hours(w.at), std::max(w.seconds, 0.1));
            // Buckets are ten minutes of run time and pool all seeds, also those without dots. A
            // buy at 1500 s gives 1500 / 600 = 2.5, cut to bucket 2, which covers 1200 s up to
            // 1800 s.
            buckets[static_cast<int>(w.at / (kWaitBucketMinutes * 60))].push_back(w.seconds);
        }
    }
    ChartLine p50{"median per 10 minutes", "#ff7f0e", {}, 2.5};
    ChartLine p90{"p90 per 10 minutes", "#d62728", {}, 2};
    for (const auto& [bucket, waits] : buckets) {
        // The middle of the bucket: for bucket 2 it is 2.5 * 10 / 60, about 0.42 h, or minute 25.
        const double h = (bucket + 0.5) * kWaitBucketMinutes / 60;
        // A bucket comes into being with its first wait, so the list given to Percentile is not
        // empty when the result is dereferenced.
        p50.points.emplace_back(h, std::max(*Percentile(waits, 0.5), 0.1));
        p90.points.emplace_back(h, std::max(*Percentile(waits, 0.9), 0.1));
    }
    c.dots.push_back(std::move(dots));
    c.lines.push_back(std::move(p50));
    c.lines.push_back(std::move(p90));
    return c;
}

Chart OfflineChart(const Simulation& sim) {
    Chart c;
    c.title = "Offline award per return: median minutes credited (returns that paid / returns)";
    c.xLabel = "return (the player comes back)";
    c.yLabel = "minutes credited";
    // One bar per return number, with the median in minutes (1800 s gives 30) and a label such as
    // 7/10 when seven of ten returns paid.
    for (const ReturnRow& r : ReturnTable(sim.runs))
        c.bars.push_back({static_cast<double>(r.index), r.creditedSeconds.p50 / 60,
                          fmt::format("{}/{}", r.paying, r.seeds)});
    return c;
}

Chart AbLevelChart(const Simulation& a, const Simulation& b) {
    Chart c;
    c.title = fmt::format("Cat level over time, A against B — {}", a.policy.Describe());
    c.xLabel = "hours since the first launch";
    c.yLabel = "cat level";
    AddSpread(c, MinuteTable(a.runs, MinuteValue::CatLevel), "#1f77b4", "A: p10–p90", "A: median");
    AddSpread(c, MinuteTable(b.runs, MinuteValue::CatLevel), "#d62728", "B: p10–p90", "B: median");
    // Both analytic curves end at the length of A's policy, which also supplies the title; the
    // spreads come from each side's own runs.
    const double end = a.policy.hours * 3600;
    c.lines.push_back(CurveLine(a.curve, end, "A: analytic curve", "#1f77b4"));
    c.lines.push_back(CurveLine(b.curve, end, "B: analytic curve", "#d62728"));
    return c;
}

void WriteChartFile(const Chart& chart, const std::filesystem::path& out, const std::string& name,
                    std::vector<std::string>& warnings) {
    std::string error;
    // A failed chart becomes a warning instead of an error, so the caller can go on with the rest
    // of the report.
    if (!WriteChart(chart, out / (name + ".svg"), error)) warnings.push_back(error);
}

}  // namespace Nimbra::Sim
