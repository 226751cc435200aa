// Shifts of the wall clock (the driver's "clock +S", tests) saturate at the
// ends of its range instead of overflowing, for the manual and the system
// clock alike, and a reading after any shift can be subtracted from another.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/time/WallClock.h"

namespace {

using Engine::kMaxWallTicks;

TEST(WallClockShiftTest, ShiftsSaturateAtTheEndsOfTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> shifts;
        std::int64_t manual;  // where the manual clock ends (from 1e17 ticks)
    };
    const Case cases[] = {
        {"92 times +1e10 s", std::vector<double>(92, 1e10), kMaxWallTicks},
        {"one huge step", {1e300}, kMaxWallTicks},
        {"back past year 1", {-1e300}, 0},
        {"infinities", {inf, -inf}, 0},
        {"not a number", {std::nan("")}, 0},
        {"up then back", {1e300, -1e10}, kMaxWallTicks - 10'000'000'000 * Engine::kTicksPerSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ManualWallClock manual(100'000'000'000'000'000);
        Engine::SystemWallClock system;
        for (double s : c.shifts) {
            manual.Shift(s);
            system.Shift(s);
        }
        EXPECT_EQ(manual.NowTicks(), c.manual);
        const std::int64_t now = system.NowTicks();
        EXPECT_GE(now, 0);
        EXPECT_LE(now, kMaxWallTicks);
    }
}

}  // namespace
