#pragma once
// One timeout of the timer service: calls its callback once when due.
// Created and updated only by TimerExecuter, reused through its pool.

#include <cstdint>
#include <functional>

#include "time/TimerTickType.h"

namespace Nimbra {

class TimeoutObj {
public:
    bool IsRunning = false;
    bool IsDestroyed = false;
    std::int32_t Id = 0;
    float Duration = 0;  // seconds (game-time timeouts)
    TimerTickType TickType = TimerTickType::GameTick;
    std::int64_t BegTicks = 0;  // wall clock at creation
    std::int64_t EndTicks = 0;  // wall clock when due (real-time timeouts)
    std::function<void()> Callback;

    // One frame: `dt` game seconds, `now` the wall clock.
    void Update(float dt, std::int64_t now);
    // Back to the state of a fresh object, before it returns to its pool.
    void Reset();

    float Timer() const { return _timer; }
    void AddTimer(float seconds) { _timer += seconds; }

    // Purge bookkeeping of TimerExecuter: seen destroyed by a pass.
    bool PurgeNoted = false;

private:
    float _timer = 0;  // game seconds counted so far
};

}  // namespace Nimbra
