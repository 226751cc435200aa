// The simulator on short runs of the real game: its players, the records
// they leave, the statistics over seeds, and the A/B report of a small
// table change.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "Report.h"
#include "Simulate.h"
#include "Stats.h"
#include "Workers.h"
#include "engine/platform/Log.h"
#include "support/TempDir.h"

namespace Nimbra::Sim {
namespace {

const std::filesystem::path kAssets = NIMBRA_ASSETS_DIR;

PlayerPolicy Eager(double hours) {
    PlayerPolicy p;
    p.hours = hours;
    return p;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SimTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetStderrEnabled(false); }
    void TearDown() override { Engine::Log::SetStderrEnabled(true); }
};

TEST_F(SimTest, EagerPlayerIsDeterministicPerSeedAndKeepsItsRecordsConsistent) {
    const auto runs = RunSeeds(Eager(0.2), kAssets, {3, 3, 4}, 3);
    ASSERT_EQ(runs.size(), 3u);
    for (const RunRecord& r : runs) ASSERT_EQ(r.error, "") << "seed " << r.seed;
    EXPECT_EQ(nlohmann::json(runs[0]), nlohmann::json(runs[1])) << "the same seed plays the same";
    EXPECT_EQ(runs[2].seed, 4u);

    const RunRecord& r = runs[0];
    // Twelve minutes of eager play reach level 4 (3 min on the analytic curve).
    ASSERT_TRUE(r.levelAt.contains(4));
    double previous = -1;
    for (const auto& [level, t] : r.levelAt) {
        EXPECT_GE(t, previous) << "level " << level << " before the one below it";
        previous = t;
    }
    ASSERT_GE(r.minutes.size(), 12u);
    for (std::size_t i = 0; i < r.minutes.size(); ++i) {
        const MinuteRow& m = r.minutes[i];
        EXPECT_EQ(m.minute, static_cast<int>(i));
        EXPECT_TRUE(m.playing);
        EXPECT_LE(m.cats, 12) << "never more cats than slots";
        if (i > 0) {
            EXPECT_GE(m.buys, r.minutes[i - 1].buys);
        }
    }
    // One wait per buy, each from the buy before it.
    ASSERT_FALSE(r.waits.empty());
    EXPECT_GE(static_cast<int>(r.waits.size()), r.minutes.back().buys);
    EXPECT_GE(r.waits[0].seconds, 0);
    for (std::size_t i = 1; i < r.waits.size(); ++i)
        EXPECT_NEAR(r.waits[i].seconds, r.waits[i].at - r.waits[i - 1].at, 1e-6) << "buy " << i;
    EXPECT_TRUE(r.returns.empty()) << "an eager player never leaves";
}

// A casual player away 88 minutes twice: the first absence is credited in
// full, the second only what is left of the day's 120 minutes; a video
// doubles what is paid.
TEST_F(SimTest, CasualPlayerTakesTheOfflineAwardWithinTheDailyAllowance) {
    for (bool ads : {false, true}) {
        SCOPED_TRACE(ads ? "ads on" : "ads off");
        PlayerPolicy p;
        p.kind = PlayerPolicy::Kind::Casual;
        p.hours = 3.1;
        p.sessionMinutes = 2;
        p.everyHours = 1.5;
        p.ads = ads;
        const auto runs = RunSeeds(p, kAssets, {7}, 1);
        ASSERT_EQ(runs.size(), 1u);
        const RunRecord& r = runs[0];
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.returns.size(), 2u);
        const OfflineReturn& first = r.returns[0];
        const OfflineReturn& second = r.returns[1];
        EXPECT_DOUBLE_EQ(first.at, 1.5 * 3600);
        EXPECT_NEAR(first.awaySeconds, 88 * 60, 2);
        EXPECT_NEAR(static_cast<double>(first.creditedSeconds), first.awaySeconds, 2);
        EXPECT_EQ(second.creditedSeconds, 7200 - first.creditedSeconds);
        for (const OfflineReturn& back : r.returns) {
            EXPECT_GT(back.offered, 0);
            EXPECT_NEAR(back.fish, back.offered * (ads ? 2 : 1), 1e-6 * back.offered);
        }
        // Minutes away are recorded as not playing, with the fish left behind.
        int away = 0;
        for (const MinuteRow& m : r.minutes) away += m.playing ? 0 : 1;
        EXPECT_GE(away, 2 * 87);
    }
}

TEST_F(SimTest, PercentilesAndDeltasAcrossSeeds) {
    struct Case {
        std::vector<double> values;
        double q;
        double expected;
    };
    for (const Case& c : std::vector<Case>{{{5}, 0.5, 5},
                                           {{1, 2, 3, 4}, 0.5, 2.5},
                                           {{4, 1, 3, 2}, 0.0, 1},
                                           {{4, 1, 3, 2}, 1.0, 4},
                                           {{0, 10}, 0.1, 1}}) {
        auto p = Percentile(c.values, c.q);
        ASSERT_TRUE(p);
        EXPECT_DOUBLE_EQ(*p, c.expected) << "q=" << c.q;
    }
    EXPECT_FALSE(Percentile({}, 0.5));

    // B is slower on both seeds; only seed 1 reaches level 3 in both.
    auto run = [](std::uint32_t seed, std::map<int, double> levels) {
        RunRecord r;
        r.seed = seed;
        r.levelAt = std::move(levels);
        return r;
    };
    const RunRecord a1 = run(1, {{2, 60}, {3, 200}}), a2 = run(2, {{2, 100}, {3, 300}});
    const RunRecord b1 = run(1, {{2, 90}, {3, 260}}), b2 = run(2, {{2, 120}});
    const auto rows = DeltaTable({a1, a2}, {b1, b2});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].level, 2);
    EXPECT_DOUBLE_EQ(*rows[0].a, 80);
    EXPECT_DOUBLE_EQ(*rows[0].b, 105);
    EXPECT_DOUBLE_EQ(*rows[0].pairedDelta, 25);  // median of 30 and 20
    EXPECT_DOUBLE_EQ(*rows[1].pairedDelta, 60) << "only seeds that reached it in both";
    EXPECT_FALSE(rows[1].b) << "one of two seeds never got there: the median is never";
    const auto levels = LevelTable({b1, b2});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].seeds, 1);
    EXPECT_DOUBLE_EQ(levels[1].seconds.p10, 260);
    EXPECT_EQ(levels[1].seconds.p90, kNever);

    // A special cat at 100 s holds seed 3 at level 2 for 340 s, against the
    // usual 200 s of seed 2; seed 4 never gets past it before the end (1000 s).
    RunRecord late = run(3, {{2, 60}, {3, 400}}), stuck = run(4, {{2, 50}});
    late.specialAt = {100};
    stuck.specialAt = {80};
    const auto specials = SpecialTable({a2, late, stuck}, 1000);
    ASSERT_EQ(specials.size(), 2u);
    EXPECT_EQ(specials[0].level, 2);
    EXPECT_DOUBLE_EQ(*specials[0].nextLevelAt, 400);
    EXPECT_DOUBLE_EQ(*specials[0].delay, 140);
    EXPECT_FALSE(specials[1].nextLevelAt);
    EXPECT_DOUBLE_EQ(*specials[1].delay, 750) << "at least: the run ended first";
}

// Cats half as dear again on a copy of the tables: B reaches the levels later on the
// same seeds, and the report folder holds the records and pictures of both.
TEST_F(SimTest, AbReportShowsATableChangeOnTheSameSeeds) {
    NimbraTest::TempDir dir;
    const auto copy = dir.path() / "TableDatas";
    std::filesystem::copy(kAssets / "TableDatas", copy);
    auto cats = nlohmann::json::parse(Read(copy / "TableCat.json"));
    for (auto& row : cats) row["BuyFisrtPrice"] = row["BuyFisrtPrice"].get<double>() * 1.5;
    std::ofstream(copy / "TableCat.json") << cats.dump(1);

    SimulateOptions options{.assets = kAssets,
                            .tables = {},
                            .policy = Eager(0.2),
                            .firstSeed = 5,
                            .seeds = 2,
                            .jobs = 2};
    Simulation a, b;
    std::string error;
    ASSERT_TRUE(Simulate(options, a, error)) << error;
    options.tables = copy;
    ASSERT_TRUE(Simulate(options, b, error)) << error;
    ASSERT_EQ(b.runs.size(), 2u);
    ASSERT_EQ(b.runs[0].error, "");
    EXPECT_EQ(b.tables, copy);

    bool compared = false;
    for (const DeltaRow& d : DeltaTable(a.runs, b.runs)) {
        if (d.level < 4 || !d.pairedDelta) continue;
        EXPECT_GT(*d.pairedDelta, 0) << "level " << d.level << " comes later with dearer cats";
        compared = true;
    }
    EXPECT_TRUE(compared);
    const auto curveA = a.curve.SecondsToLevel(4), curveB = b.curve.SecondsToLevel(4);
    ASSERT_TRUE(curveA && curveB);
    EXPECT_GT(*curveB, *curveA) << "the analytic curve is of B's own tables";

    const auto out = dir.path() / "report";
    std::vector<std::string> warnings;
    ASSERT_TRUE(WriteAbReport(a, b, out, warnings, error)) << error;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    const std::string ab = Read(out / "ab.md");
    EXPECT_NE(ab.find("| level | A | B | B − A |"), std::string::npos) << ab;
    EXPECT_NE(ab.find("ab_level.png"), std::string::npos);
    for (const char* f :
         {"ab.html", "ab_level.png", "A/report.md", "A/report.html", "A/level.png", "A/fish.png",
          "A/waits.png", "B/minutes.csv", "B/levels.csv", "B/waits.csv", "B/returns.csv"})
        EXPECT_TRUE(std::filesystem::is_regular_file(out / f)) << f;
    // A CSV row per minute of each seed, under its header.
    const std::string minutes = Read(out / "B" / "minutes.csv");
    EXPECT_EQ(minutes.substr(0, minutes.find('\n')),
              "seed,minute,playing,fish,fish_per_second,cat_level,cattery_level,cats,buys,merges,"
              "price,special_cats");
    std::size_t rows = 0;
    for (const RunRecord& r : b.runs) rows += r.minutes.size();
    EXPECT_EQ(static_cast<std::size_t>(std::count(minutes.begin(), minutes.end(), '\n')), rows + 1);
}

}  // namespace
}  // namespace Nimbra::Sim
