#pragma once
// One interval of the timer service: calls its callback at every due point,
// in a burst when several passed within one frame. Created and updated only
// by TimerExecuter, reused through its pool.

#include <cstdint>
#include <functional>

#include "time/TimerTickType.h"

namespace Nimbra {

class TimeIntervalObj {
public:
    std::int64_t LastTicks = 0;  // wall clock of the last due point (real time)
    std::int64_t NextTicks = 0;  // wall clock of the next due point (real time)
    bool IsRunning = false;
    bool IsDestroyed = false;
    std::int32_t Id = 0;
    TimerTickType TickType = TimerTickType::GameTick;
    std::function<void()> Callback;
    std::int64_t BasicIntervalTicks = 0;  // the period given to AddInterval

    // Speed factor, 1 for every interval: nothing changes it, so no rule for
    // rescaling time already counted is needed yet.
    float Scale() const { return _scale; }
    // The period in seconds and in ticks at the current speed.
    float IntervalSec() const;
    std::int64_t IntervalTicks() const;

    // One frame: `dt` game seconds, `now` the wall clock.
    void Update(float dt, std::int64_t now);
    // Back to the state of a fresh object, before it returns to its pool.
    void Reset();

    float Timer() const { return _timer; }
    void AddTimer(float seconds) { _timer += seconds; }
    std::int64_t PausePointTicks() const { return _pausePointTicks; }
    void SetPausePointTicks(std::int64_t ticks) { _pausePointTicks = ticks; }

    // Purge bookkeeping of TimerExecuter: seen destroyed by a pass.
    bool PurgeNoted = false;

private:
    float _timer = 0;  // game seconds counted towards the next call
    float _scale = 1;
    std::int64_t _pausePointTicks = 0;  // wall clock of the last pause (real time)
};

}  // namespace Nimbra
