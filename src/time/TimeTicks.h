#pragma once
// Wall-clock instants as the game keeps them: local date-times in ticks of
// 100 ns counted from 00:00 of 1 January of year 1 (proleptic Gregorian).
// Conversions used by the timer service and by anything that schedules on
// the calendar (midnight resets, offline time); the clock itself is the
// engine's Engine::WallClock.

#include <cstdint>

namespace Nimbra {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Seconds to ticks: multiplied in 32-bit floating point, then the nearest
// integer with halves to the even neighbour. Values beyond the int64 range
// are clamped and NaN gives 0, so no input can overflow the conversion.
std::int64_t SecondsToTicks(float seconds);

// Day of the year, 1 to 366, of a local instant (instants before year 1 count
// as its first day).
int DayOfYear(std::int64_t ticks);

// The local instant of a calendar date and time of day.
std::int64_t LocalTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace Nimbra
