// The wall clock in ticks (civil dates, ISO 8601 both ways, the system
// source) and its manual source following the frames and shifting.

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

using namespace Engine;

TEST(WallClock, TicksCountHundredNanosecondsFromYearOne) {
    EXPECT_EQ(WallClock::TicksFromCivil(1, 1, 1), 0);
    // 2026-01-31T23:59:00 as .NET-style ticks.
    EXPECT_EQ(WallClock::TicksFromCivil(2026, 1, 31, 23, 59, 0), 639055007400000000LL);
    EXPECT_EQ(WallClock::ParseIso8601("2026-01-31T23:59:00"),
              WallClock::TicksFromCivil(2026, 1, 31, 23, 59, 0));
    EXPECT_EQ(WallClock::ParseIso8601("2024-02-29"), WallClock::TicksFromCivil(2024, 2, 29));
    for (const char* bad : {"", "2026-13-01", "2025-02-29", "2026-01-31T24:00:00", "yesterday",
                            "2026-01-31T23:59:00Z"})
        EXPECT_FALSE(WallClock::ParseIso8601(bad)) << bad;
    EXPECT_EQ(WallClock::FormatIso8601(WallClock::TicksFromCivil(2026, 3, 1, 7, 8, 9)),
              "2026-03-01T07:08:09");
    std::int64_t now = SystemWallClock().NowTicks();
    EXPECT_GT(now, WallClock::TicksFromCivil(2020, 1, 1));
}

TEST(WallClock, ManualSourceFollowsTheFramesAndShifts) {
    std::int64_t start = WallClock::TicksFromCivil(2026, 1, 31, 23, 59, 0);
    ScopedWallClock scoped(std::make_unique<ManualWallClock>(start, true));
    Runtime rt;
    Time::timeScale = 0;  // the wall clock is real time
    for (int i = 0; i < 60; ++i) rt.Step(0.5);
    EXPECT_EQ(WallClock::NowTicks(), start + 30 * kTicksPerSecond);
    WallClock::Shift(3600);
    EXPECT_EQ(WallClock::FormatIso8601(WallClock::NowTicks()), "2026-02-01T00:59:30");
}
