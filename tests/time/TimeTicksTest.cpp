/*
 * Checks the conversions from seconds and calendar dates to ticks of 100 ns counted from 1 January
 * of year 1, first against fixed values and then against the engine's own civil-date conversion,
 * so that the two calendars cannot drift apart.
 */
#include "time/TimeTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/time/WallClock.h"

namespace {

using namespace Nimbra;

TEST(TimeTicksTest, SecondsToTicksRoundsTheFloatProductAndClamps) {
    struct Case {
        float seconds;
        std::int64_t ticks;
    };
    // Products beyond the 64-bit range saturate and NaN gives 0, because converting such floats
    // straight to an integer is undefined in C++.
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 10'000'000},
        {0.5f, 5'000'000},
        {-2.0f, -20'000'000},
        {1.0f / 60.0f, 166'667},  // 166666.67 in float
        {1e30f, std::numeric_limits<std::int64_t>::max()},
        {-1e30f, std::numeric_limits<std::int64_t>::min()},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SecondsToTicks(c.seconds), c.ticks) << c.seconds;
    }
}

TEST(TimeTicksTest, CalendarDatesAndDayOfYear) {
    EXPECT_EQ(LocalTicks(1, 1, 1), 0);
    EXPECT_EQ(LocalTicks(1970, 1, 1), 621'355'968'000'000'000);
    EXPECT_EQ(LocalTicks(2026, 3, 10, 1, 2, 3) - LocalTicks(2026, 3, 10),
              (3600 + 120 + 3) * kTicksPerSecond);
    struct Case {
        int y, m, d;
        int day;
    };
    // The century years test the leap rule: 2000 is a leap year, so 29 February is day 31 + 29 =
    // 60, while 1900 is not, so 1 March is day 31 + 28 + 1 = 60.
    const Case cases[] = {{1, 1, 1, 1},        {2023, 3, 1, 60},    {2024, 3, 1, 61},
                          {2024, 12, 31, 366}, {2025, 12, 31, 365}, {2000, 2, 29, 60},
                          {1900, 3, 1, 60}};
    for (const Case& c : cases) {
        EXPECT_EQ(DayOfYear(LocalTicks(c.y, c.m, c.d, 23, 59, 59)), c.day) << c.y << "-" << c.m;
        EXPECT_EQ(DayOfYear(LocalTicks(c.y, c.m, c.d)), c.day) << c.y << "-" << c.m;
    }
}

TEST(TimeTicksTest, CalendarAgreesWithTheEngineClock) {
    for (int year : {1, 1600, 1970, 2024, 2026, 9999}) {
        EXPECT_EQ(LocalTicks(year, 2, 28, 13, 14, 15),
                  Engine::WallClock::TicksFromCivil(year, 2, 28, 13, 14, 15))
            << year;
    }
}

}  // namespace
