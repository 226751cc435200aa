#pragma once
// The timer service: timeouts and intervals in game time or real time, and
// the play-time bookkeeping (TimerStorageData). One process-wide instance,
// driven once per frame by Tick (from the engine's frame loop in the game,
// directly in tests). The rest of the game calls it through TimerManager.
//
// TimerExecuterComponent calls Tick from the frame loop and delivers the
// host's save sets (OnDownloadStorage). Each Tick runs, in this order: the bookkeeping, the timeout
// pass, the interval pass. Timers added during a frame are registered at the start of the next pass
// of their kind; operations on an id look only at registered timers and ignore any other id.
// Callbacks may add, remove and change timers. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/Singleton.h"
#include "time/TimeIntervalObj.h"
#include "time/TimeTicks.h"
#include "time/TimeoutObj.h"
#include "time/TimerList.h"
#include "time/TimerStorageData.h"
#include "time/TimerTickType.h"

namespace Nimbra {

class TimerExecuter : public Singleton<TimerExecuter> {
public:
    using TimeoutObj = Nimbra::TimeoutObj;
    using TimeIntervalObj = Nimbra::TimeIntervalObj;
    using Callback = std::function<void()>;

    // Game seconds of play between two saves of the bookkeeping record.
    static constexpr float kSaveCoolDownSeconds = 5.0f;

    ~TimerExecuter() = default;
    TimerExecuter(const TimerExecuter&) = delete;
    TimerExecuter& operator=(const TimerExecuter&) = delete;

    // The local wall clock (Engine::WallClock), which tests set and move.
    static std::int64_t NowTicks();

    // One frame of `dt` game seconds (the scaled frame time). Not re-entrant:
    // a call from inside a timer callback is refused and logged.
    void Tick(float dt);

    // --- bookkeeping record ---
    const TimerStorageData& StorageData() const { return _data; }
    std::int64_t OfflineTicks() const { return _data.OfflineTicks; }
    // OfflineTicks in whole seconds, truncated toward zero.
    std::int64_t OfflineSeconds() const { return _data.OfflineTicks / kTicksPerSecond; }
    std::int32_t LoginCount() const { return _data.LoginCount; }
    // Load the record (zeros when none), count a login, add the time away.
    void LoadData();
    void ClearOfflineTicks();
    // Delete the record's file; the record in memory stays and is saved again.
    void ClearData();
    // Save the record now.
    void SaveData();
    // Quitting or going to the background: stamp the time of leaving and save,
    // so the next start counts the time away from this moment.
    void SaveOnExit();
    // The host's save set arrived: adopt its timer record when it has one.
    void OnDownloadStorage();

    // --- timeouts ---
    std::int32_t AddTimeout(Callback callback, float duration,
                            TimerTickType tickType = TimerTickType::GameTick);
    void RemoveTimeout(std::int32_t id);
    bool ContainsTimeout(std::int32_t id) const;
    // Count `skipSec` more seconds of game time (real-time timeouts: no effect).
    void SkipTimeout(std::int32_t id, float skipSec);
    // Postpone by `waitSec` seconds, in both time bases.
    void WaitTimeout(std::int32_t id, float waitSec);

    // --- intervals ---
    std::int32_t AddInterval(Callback callback, float intervalSec,
                             TimerTickType tickType = TimerTickType::GameTick);
    void RemoveInterval(std::int32_t id);
    bool ContainsInterval(std::int32_t id) const;
    // Bring the next call `skipSec` seconds nearer.
    void SkipInterval(std::int32_t id, float skipSec);
    // Put the next call `waitSec` seconds later.
    void WaitInterval(std::int32_t id, float waitSec);
    // Stop counting; pausing a paused interval keeps its first pause point.
    void PauseInterval(std::int32_t id);
    // Continue counting; real-time due points move by the time paused. An
    // interval that is not paused is left alone.
    void ResumeInterval(std::int32_t id);

    // Make room for that many timers of each kind at once, so that steady play
    // within those numbers allocates nothing (the pools otherwise grow on demand).
    void Reserve(std::size_t timeouts, std::size_t intervals) {
        _timeouts.Reserve(timeouts);
        _intervals.Reserve(intervals);
    }

    // Registered objects, for tests and benchmarks (valid until the next Tick).
    const TimeoutObj* FindTimeout(std::int32_t id) const { return _timeouts.Find(id); }
    const TimeIntervalObj* FindInterval(std::int32_t id) const { return _intervals.Find(id); }

private:
    friend class Singleton<TimerExecuter>;
    TimerExecuter();

    void Bookkeeping(float dt, std::int64_t now);

    TimerStorageData _data;
    float _sinceSave = 0;  // game seconds since the last save
    bool _ticking = false;
    TimerList<TimeoutObj> _timeouts;
    TimerList<TimeIntervalObj> _intervals;
};

}  // namespace Nimbra
