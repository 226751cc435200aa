/*
 * Runs a repeating callback on one of two clocks: game time adds up in _timer, real time compares
 * the wall clock with NextTicks. Either way the count of due calls is fixed before the burst, and
 * time then moves on by whole periods, so the remainder carries over.
 */
#include "time/TimeIntervalObj.h"

#include <cmath>

#include "time/TimeTicks.h"

namespace Nimbra {

float TimeIntervalObj::IntervalSec() const {
    return static_cast<float>(BasicIntervalTicks) / static_cast<float>(kTicksPerSecond) / _scale;
}

std::int64_t TimeIntervalObj::IntervalTicks() const {
    return static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(BasicIntervalTicks) / static_cast<double>(_scale)));
}

void TimeIntervalObj::Update(float dt, std::int64_t now) {
    if (IsDestroyed || !IsRunning) return;
    // In a burst the callback is looked up before each call; a removal made by
    // one of the calls only marks the interval and does not shorten the burst.
    if (TickType == TimerTickType::GameTick) {
        _timer += dt;
        const float interval = IntervalSec();
        // A zero period makes no calls in game time and also must not reach the division.
        if (interval > 0 && _timer >= interval) {
            const auto n = static_cast<std::int64_t>(std::floor(_timer / interval));
            for (std::int64_t i = 0; i < n; ++i) {
                if (Callback) Callback();
            }
            // With a period of 0.5 and _timer at 1.75, three calls are made and 0.25 stays.
            _timer -= static_cast<float>(n) * interval;
        }
    } else if (now >= NextTicks) {
        // With NextTicks 100, a period of 30 and now 165, n is 65 / 30 + 1 = 3, and NextTicks
        // becomes 190.
        const std::int64_t interval = IntervalTicks();
        const std::int64_t n = interval == 0 ? 1 : (now - NextTicks) / interval + 1;
        for (std::int64_t i = 0; i < n; ++i) {
            if (Callback) Callback();
        }
        NextTicks += interval * n;
        LastTicks = NextTicks - interval;
    }
}

void TimeIntervalObj::Reset() {
    LastTicks = 0;
    NextTicks = 0;
    IsRunning = false;
    IsDestroyed = false;
    Id = 0;
    TickType = TimerTickType::GameTick;
    Callback = nullptr;
    BasicIntervalTicks = 0;
    PurgeNoted = false;
    _timer = 0;
    _scale = 1;
    _pausePointTicks = 0;
}

}  // namespace Nimbra
