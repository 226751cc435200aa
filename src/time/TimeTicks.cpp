/*
 * Converts float seconds and calendar dates to 64-bit ticks and ticks to a day number, leaving
 * calendar arithmetic to Engine::WallClock.
 */
#include "time/TimeTicks.h"

#include <cmath>
#include <limits>

#include "engine/time/WallClock.h"

namespace Nimbra {

std::int64_t SecondsToTicks(float seconds) {
    const float ticks = seconds * static_cast<float>(kTicksPerSecond);
    if (std::isnan(ticks)) return 0;
    // 2^63 is exactly representable as a float; anything at or past it clamps.
    constexpr float kLimit = 9.223372036854775808e18f;
    // Both range checks must precede the cast: converting a float outside the int64 range is
    // undefined behaviour.
    if (ticks >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (ticks <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::nearbyint(ticks));
}

int DayOfYear(std::int64_t ticks) {
    if (ticks < 0) ticks = 0;
    const int year = Engine::WallClock::YearOfTicks(ticks);
    // Whole days since 1 January, plus one: noon on 1 February is 31.5 days in, truncated to 31,
    // giving 32.
    return static_cast<int>((ticks - Engine::WallClock::TicksFromCivil(year, 1, 1)) /
                            kTicksPerDay) +
           1;
}

std::int64_t LocalTicks(int year, int month, int day, int hour, int minute, int second) {
    return Engine::WallClock::TicksFromCivil(year, month, day, hour, minute, second);
}

}  // namespace Nimbra
