/*
 * Ends a timeout when its game seconds reach Duration or the wall clock reaches EndTicks; the
 * destroyed mark makes later updates do nothing.
 */
#include "time/TimeoutObj.h"

namespace Nimbra {

void TimeoutObj::Update(float dt, std::int64_t now) {
    if (IsDestroyed || !IsRunning) return;
    if (TickType == TimerTickType::GameTick) {
        _timer += dt;
        if (_timer >= Duration) {
            if (Callback) Callback();
            Callback = nullptr;
            IsRunning = false;
            IsDestroyed = true;
        }
    } else if (now >= EndTicks) {
        // Set before the call, so the callback already finds this timeout destroyed; the game-time
        // branch sets them afterwards.
        IsRunning = false;
        IsDestroyed = true;
        if (Callback) Callback();
    }
}

void TimeoutObj::Reset() {
    IsRunning = false;
    IsDestroyed = true;
    Id = 0;
    Duration = 0;
    TickType = TimerTickType::GameTick;
    BegTicks = 0;
    EndTicks = 0;
    Callback = nullptr;
    PurgeNoted = false;
    _timer = 0;
}

}  // namespace Nimbra
