/*
 * Turns the system clock into local ticks, unless a replacement source is set; NowTicks checks for
 * one on every call.
 */
#include "host/RedClock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace Nimbra::RedClock {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// A function-local static is built on first use, so it is ready even for callers running during
// static initialisation.
std::function<int64_t()>& Source() {
    static std::function<int64_t()> s_source;
    return s_source;
}

int64_t SystemLocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t sinceEpoch =
        duration_cast<duration<int64_t, std::ratio<1, TicksPerSecond>>>(now.time_since_epoch())
            .count();
    // tm_gmtoff is in seconds east of UTC: at UTC+8 it is 28,800, which adds 288,000,000,000
    // ticks.
    return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

}  // namespace

int64_t NowTicks() {
    const auto& source = Source();
    return source ? source() : SystemLocalTicks();
}

void SetSourceForTests(std::function<int64_t()> source) {
    Source() = std::move(source);
}

}  // namespace Nimbra::RedClock
