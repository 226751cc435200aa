#pragma once
// Local wall-clock time for the red-packet counters, in ticks of 100 ns since
// 0001-01-01 00:00 local time. A small seam of its own until the engine's
// platform clock is there; tests set a fixed source.

#include <cstdint>
#include <functional>

namespace Nimbra::RedClock {

inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

// Now, from the source set for tests or else from the system's local time.
int64_t NowTicks();

// 00:00:00 of the local day that holds `ticks`.
constexpr int64_t MidnightOf(int64_t ticks) {
    int64_t rest = ticks % TicksPerDay;
    if (rest < 0) rest += TicksPerDay;
    return ticks - rest;
}

// Replaces the time source; an empty function goes back to the system clock.
void SetSourceForTests(std::function<int64_t()> source);

}  // namespace Nimbra::RedClock
