// The report pages: the same content as Markdown (report.md) and HTML
// (report.html), with the pictures beside them.

#include "Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "Chart.h"
#include "ReportParts.h"
#include "Stats.h"
#include "tables/GameTables.h"

namespace Nimbra::Sim {

namespace {

// One page written twice: Markdown and HTML.
class Page {
public:
    // `level` is both the number of # signs and the digit of the h tag. Here, as in the other
    // methods, text goes into the Markdown as it is and is escaped only for HTML.
    void Heading(const std::string& text, int level = 2) {
        _md += fmt::format("{} {}\n\n", std::string(static_cast<std::size_t>(level), '#'), text);
        _html += fmt::format("<h{0}>{1}</h{0}>\n", level, EscapeMarkup(text));
    }
    void Para(const std::string& text) {
        _md += text + "\n\n";
        _html += "<p>" + EscapeMarkup(text) + "</p>\n";
    }
    // `file` is relative to the page, so the picture must lie in the directory later given to
    // Write. Nothing here checks that it exists.
    void Image(const std::string& file, const std::string& alt) {
        _md += fmt::format("![{}]({})\n\n", alt, file);
        _html += fmt::format("<p><img src=\"{}\" alt=\"{}\" style=\"max-width:100%\"></p>\n", file,
                             EscapeMarkup(alt));
    }
    // Only one newline follows the Markdown item, so that consecutive links form one list.
    void Link(const std::string& file, const std::string& text) {
        _md += fmt::format("- [{}]({})\n", text, file);
        _html += fmt::format("<p><a href=\"{}\">{}</a></p>\n", file, EscapeMarkup(text));
    }
    // Each row needs as many cells as `head`, since neither format is padded. A | inside a cell
    // would split it in the Markdown.
    void Table(const std::vector<std::string>& head,
               const std::vector<std::vector<std::string>>& rows) {
        auto line = [](const std::vector<std::string>& cells) {
            std::string s = "|";
            for (const auto& c : cells) s += " " + c + " |";
            return s + "\n";
        };
        _md += line(head);
        // Markdown needs this separator under the header to see a table; two columns give "| --- |
        // --- |".
        _md += line(std::vector<std::string>(head.size(), "---"));
        for (const auto& r : rows) _md += line(r);
        // The blank line ends the table; without it the next paragraph would be read as another
        // row.
        _md += "\n";
        _html += "<table border=\"1\" cellpadding=\"4\" style=\"border-collapse:collapse\"><tr>";
        for (const auto& h : head) _html += "<th>" + EscapeMarkup(h) + "</th>";
        _html += "</tr>\n";
        for (const auto& r : rows) {
            _html += "<tr>";
            for (const auto& c : r) _html += "<td align=\"right\">" + EscapeMarkup(c) + "</td>";
            _html += "</tr>\n";
        }
        _html += "</table>\n";
    }
    // Both pages share `stem`; `title` goes only into the HTML head. The directory must already
    // exist, because ofstream does not create it.
    bool Write(const std::filesystem::path& out, const std::string& stem, const std::string& title,
               std::string& error) const {
        std::ofstream md(out / (stem + ".md"));
        md << _md;
        std::ofstream html(out / (stem + ".html"));
        html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>"
             << EscapeMarkup(title)
             << "</title></head>\n<body "
                "style=\"font-family:sans-serif;max-width:960px;margin:auto\">\n"
             << _html << "</body></html>\n";
        if (!md || !html) {
            error = fmt::format("cannot write {}.md or {}.html in {}", stem, stem, out.string());
            return false;
        }
        return true;
    }

private:
    std::string _md, _html;
};

// Limit on the special cat table, applied after sorting, so the longest delays are the ones kept.
constexpr std::size_t kSpecialRows = 12;

// Takes seconds: 90 gives "1.5". Infinity stands for a time that never comes and is spelled out.
std::string Minutes(double seconds) {
    return std::isinf(seconds) ? "never" : fmt::format("{:.1f}", seconds / 60);
}

// An empty optional becomes a dash, which keeps "no value" apart from "never".
std::string Minutes(const std::optional<double>& seconds) {
    return seconds ? Minutes(*seconds) : "–";
}

// For differences, so the sign is always printed: 90 seconds give "+1.5" and -90 give "-1.5".
std::string Signed(const std::optional<double>& seconds) {
    return seconds ? fmt::format("{:+.1f}", *seconds / 60) : "–";
}

// A run counts as failed when its error text is not empty. PlaySeed can set one after part of the
// run was recorded, so such a run may still hold data.
int Failed(const Simulation& sim) {
    return static_cast<int>(std::count_if(sim.runs.begin(), sim.runs.end(),
                                          [](const RunRecord& r) { return !r.error.empty(); }));
}

// States the settings needed to repeat the run. Of the failures it gives the total but only the
// first one's message, to keep the page short.
void Describe(Page& page, const Simulation& sim) {
    page.Para(fmt::format("Player: {}. Tables: {}. Seeds: {} (first {}), {} game seconds a frame.",
                          sim.policy.Describe(), sim.tables.string(), sim.runs.size(),
                          sim.runs.empty() ? 0u : sim.runs.front().seed, sim.policy.dt));
    if (int failed = Failed(sim); failed > 0) {
        for (const RunRecord& r : sim.runs)
            if (!r.error.empty()) {
                page.Para(fmt::format("{} seed(s) failed; seed {}: {}", failed, r.seed, r.error));
                break;
            }
    }
}

void LevelSection(Page& page, const Simulation& sim) {
    page.Heading("Time to each cat level (minutes since the first launch)");
    page.Image("level.png", "cat level over time");
    std::vector<std::vector<std::string>> rows;
    // The seed count is set against all runs, failed ones included. The last column is the
    // calculated curve, for comparison with the simulated percentiles.
    for (const LevelRow& l : LevelTable(sim.runs))
        rows.push_back({std::to_string(l.level), fmt::format("{}/{}", l.seeds, sim.runs.size()),
                        Minutes(l.seconds.p10), Minutes(l.seconds.p50), Minutes(l.seconds.p90),
                        Minutes(sim.curve.SecondsToLevel(l.level))});
    page.Table({"level", "seeds", "p10", "p50", "p90", "analytic curve"}, rows);
}

void SpecialSection(Page& page, const Simulation& sim) {
    // A copy that is sorted below. Without rows the whole section is left out, heading included.
    auto rows = SpecialTable(sim.runs, sim.policy.hours * 3600);
    if (rows.empty()) return;
    int seeds = 0;
    // Counts seeds, not cats: a seed that drew three adds one.
    for (const RunRecord& r : sim.runs) seeds += r.specialAt.empty() ? 0 : 1;
    page.Heading("Special cats");
    page.Para(fmt::format(
        "{} of {} seeds drew a special cat (red dots in the picture); it never merges, so it "
        "holds a slot for good. Delay: how much longer the seed took from its level then to the "
        "next than seeds without a special cat (\"at least\" when the run ended first). The "
        "longest delays:",
        seeds, sim.runs.size()));
    // Longest delay first. Rows without a delay compare as -1e300 and so sink to the end, where
    // the row limit cuts them first.
    std::sort(rows.begin(), rows.end(), [](const SpecialRow& a, const SpecialRow& b) {
        return a.delay.value_or(-1e300) > b.delay.value_or(-1e300);
    });
    std::vector<std::vector<std::string>> cells;
    for (std::size_t i = 0; i < rows.size() && i < kSpecialRows; ++i) {
        const SpecialRow& r = rows[i];
        // A delay without a next level is only a lower bound: 600 seconds then read "at least
        // 10.0". With no delay at all the cell is a dash.
        cells.push_back({std::to_string(r.seed), Minutes(r.at), std::to_string(r.level),
                         r.nextLevelAt ? Minutes(*r.nextLevelAt) : "not reached",
                         r.delay ? (r.nextLevelAt ? "" : "at least ") + Minutes(*r.delay) : "–"});
    }
    page.Table({"seed", "came at (min)", "level then", "next level at (min)", "delay (min)"},
               cells);
}

void WaitSection(Page& page, const Simulation& sim) {
    page.Heading("Waits between buys (seconds)");
    page.Image("waits.png", "waits between buys");
    std::vector<std::vector<std::string>> rows;
    // Each row covers one hour of the run, so hour 2 is labelled "2–3 h".
    for (const WaitRow& w : WaitTable(sim.runs))
        rows.push_back({fmt::format("{}–{} h", w.hour, w.hour + 1), std::to_string(w.seconds.count),
                        fmt::format("{:.0f}", w.seconds.p10), fmt::format("{:.0f}", w.seconds.p50),
                        fmt::format("{:.0f}", w.seconds.p90),
                        fmt::format("{:.0f}", w.seconds.max)});
    page.Table({"buys made in", "buys", "p10", "p50", "p90", "longest"}, rows);
    // The closing sentence is dropped when Longest returns nothing.
    if (auto longest = Longest(sim.runs))
        page.Para(fmt::format("Longest wait: {:.0f} s (seed {}, the buy at {} min).",
                              longest->seconds, longest->seed, Minutes(longest->at)));
}

void OfflineSection(Page& page, const Simulation& sim) {
    // WriteOne makes the same test before it draws offline.png. The two must stay alike, or the
    // page would show a picture that was not written.
    const auto rows = ReturnTable(sim.runs);
    if (rows.empty()) return;
    page.Heading("Offline award per return");
    page.Image("offline.png", "offline award per return");
    std::vector<std::vector<std::string>> cells;
    for (const ReturnRow& r : rows)
        cells.push_back({std::to_string(r.index), fmt::format("{:.1f}", r.at / 3600),
                         fmt::format("{}/{}", r.paying, r.seeds), Minutes(r.creditedSeconds.p50),
                         fmt::format("{:.4g}", r.fish.p50)});
    page.Table({"return", "at (h)", "paid", "credited min (p50)", "fish (p50)"}, cells);
}

void FishSection(Page& page, const Simulation& sim) {
    page.Heading("Fish and output over time");
    page.Image("fish.png", "fish and output over time");
    const auto fish = MinuteTable(sim.runs, MinuteValue::Fish);
    const auto rate = MinuteTable(sim.runs, MinuteValue::FishPerSecond);
    std::vector<std::vector<std::string>> rows;
    // Walks two separate tables by one index, so row i of both must be the same minute. The
    // shorter one ends the loop.
    for (std::size_t i = 0; i < fish.size() && i < rate.size(); ++i) {
        // Keeps the full hours and the last row: minutes 0 to 150 leave 0.0, 1.0, 2.0 and 2.5
        // hours.
        if (fish[i].minute % 60 != 0 && i + 1 != fish.size()) continue;
        rows.push_back({fmt::format("{:.1f}", fish[i].minute / 60.0),
                        fmt::format("{:.4g}", fish[i].value.p50),
                        fmt::format("{:.4g}", rate[i].value.p50)});
    }
    page.Table({"hour", "fish held (p50)", "fish per second (p50)"}, rows);
}

// Creates the directory before anything is written into it, then writes the CSV files, the
// pictures and the page. A failure of the directory, the CSV files or the page ends the report
// with `error`; the chart calls get `warnings` instead and do not stop it.
bool WriteOne(const Simulation& sim, const std::filesystem::path& out,
              std::vector<std::string>& warnings, std::string& error) {
    std::error_code ec;
    // With `ec` given, failure is reported there instead of thrown. Missing parents are created
    // too, and a directory that already exists is no error.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        error = fmt::format("cannot create {}: {}", out.string(), ec.message());
        return false;
    }
    if (!WriteCsvFiles(sim, out, error)) return false;
    // The names given here must match the .png names used in the sections.
    WriteChartFile(LevelChart(sim), out, "level", warnings);
    WriteChartFile(FishChart(sim), out, "fish", warnings);
    WriteChartFile(WaitsChart(sim), out, "waits", warnings);
    if (!ReturnTable(sim.runs).empty()) WriteChartFile(OfflineChart(sim), out, "offline", warnings);
    Page page;
    page.Heading(sim.name.empty() ? "Simulation report" : "Simulation report " + sim.name, 1);
    Describe(page, sim);
    LevelSection(page, sim);
    SpecialSection(page, sim);
    WaitSection(page, sim);
    OfflineSection(page, sim);
    FishSection(page, sim);
    page.Heading("Files");
    // The names must agree with what WriteCsvFiles writes, as the links are not checked.
    for (const char* f : {"minutes.csv", "levels.csv", "waits.csv", "returns.csv", "specials.csv"})
        page.Link(f, f);
    return page.Write(out, "report", "Simulation report", error);
}

}  // namespace

// Computes the curve from the tables alone, without playing a game. The tables are registered and
// given their text source before loading, and loaded before the simulation reads them.
EconomyCurve AnalyticCurve(const std::filesystem::path& tables, double hours) {
    TableRegistry registry;
    RegisterGameTables(registry);
    TextSource files = DirectoryTextSource(tables.string());
    // Only the file name of the requested path is used, so `tables` must be a flat directory:
    // "a/b/x.csv" is looked up as "x.csv". The lambda holds its own copy of `files`.
    registry.SetTextSource([files](const std::string& path) {
        return files(std::filesystem::path(path).filename().string());
    });
    LoadGameTablesSync(registry);
    return SimulateAttentivePlayer(registry, hours * 3600);
}

bool WriteReport(const Simulation& sim, const std::filesystem::path& out,
                 std::vector<std::string>& warnings, std::string& error) {
    return WriteOne(sim, out, warnings, error);
}

// Writes a full report for each side into A and B, then the page that compares them. The seed
// count and player shown are taken from `a`, so both sides must have been run with the same seeds
// and policy.
bool WriteAbReport(const Simulation& a, const Simulation& b, const std::filesystem::path& out,
                   std::vector<std::string>& warnings, std::string& error) {
    // If A fails, B is not attempted. Creating out/A also creates `out` itself, which the
    // comparison's own files need.
    if (!WriteOne(a, out / "A", warnings, error) || !WriteOne(b, out / "B", warnings, error))
        return false;
    WriteChartFile(AbLevelChart(a, b), out, "ab_level", warnings);
    Page page;
    page.Heading("A/B simulation report", 1);
    page.Para(fmt::format("A: {}. B: {}. The same {} seeds, player: {}.", a.tables.string(),
                          b.tables.string(), a.runs.size(), a.policy.Describe()));
    page.Image("ab_level.png", "cat level over time, A against B");
    page.Heading("Time to each cat level (minutes, median of seeds)");
    std::vector<std::vector<std::string>> rows;
    // B − A subtracts the two medians and needs both: 600 s against 480 s gives "-2.0", so
    // negative means B is faster. The per-seed column can differ from it. If A takes 10, 20 and 30
    // minutes and B takes 20, 30 and 10, both medians are 20, yet the median of the differences
    // +10, +10 and -20 is +10.
    for (const DeltaRow& d : DeltaTable(a.runs, b.runs))
        rows.push_back({std::to_string(d.level), Minutes(d.a), Minutes(d.b),
                        Signed(d.a && d.b ? std::optional<double>(*d.b - *d.a) : std::nullopt),
                        Signed(d.pairedDelta), Minutes(a.curve.SecondsToLevel(d.level)),
                        Minutes(b.curve.SecondsToLevel(d.level))});
    page.Table({"level", "A", "B", "B − A", "B − A per seed (median)", "A curve", "B curve"}, rows);
    // Relative to `out`; these follow the subdirectories above and the stem "report" that WriteOne
    // uses.
    page.Link("A/report.md", "the full report of A");
    page.Link("B/report.md", "the full report of B");
    return page.Write(out, "ab", "A/B simulation report", error);
}

}  // namespace Nimbra::Sim
