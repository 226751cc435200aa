#include "time/TimerExecuter.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/KLog.h"
#include "engine/time/WallClock.h"
#include "storage/Counters.h"
#include "storage/LocalStorageKeys.h"
#include "storage/RecordChecks.h"
#include "storage/StorageHelper.h"

namespace Nimbra {

namespace {

constexpr const char* kTag = "[TimerExecuter]";

// Clears the re-entrancy flag however the frame's timer work ends.
struct TickGuard {
    bool& flag;
    explicit TickGuard(bool& f) : flag(f) { flag = true; }
    ~TickGuard() { flag = false; }
};

}  // namespace

TimerExecuter::TimerExecuter() = default;

std::int64_t TimerExecuter::NowTicks() {
    return Engine::WallClock::NowTicks();
}

void TimerExecuter::Tick(float dt) {
    if (_ticking) {
        KLog::E(kTag, "Tick; called from a timer callback; ignored");
        return;
    }
    TickGuard guard(_ticking);
    const std::int64_t now = NowTicks();
    Bookkeeping(dt, now);
    // Every timer of one pass sees the same wall-clock instant.
    _timeouts.Pass(dt, now);
    _intervals.Pass(dt, now);
}

void TimerExecuter::Bookkeeping(float dt, std::int64_t now) {
    _sinceSave += dt;
    const std::int64_t ticks = SecondsToTicks(dt);
    _data.TotalTicks = Counters::SatAdd(_data.TotalTicks, ticks);
    _data.LastTicks = now;
    // Only the day of the year is compared: a gap of several days, or the same
    // day a year later, is one change or none.
    const int day = DayOfYear(now);
    if (day != _data.LastDay) {
        _data.TodayTotalTicks = 0;
        Counters::Increment(_data.TotalDays);
        _data.LastDay = day;
    }
    _data.TodayTotalTicks = Counters::SatAdd(_data.TodayTotalTicks, ticks);
    if (_sinceSave > kSaveCoolDownSeconds) {
        SaveData();
        _sinceSave = 0;
    }
}

void TimerExecuter::LoadData() {
    _data = StorageHelper::Load<TimerStorageData>(LocalStorageKeys::TimerPrefKey)
                .value_or(TimerStorageData{});
    Counters::Increment(_data.LoginCount);
    if (_data.LastTicks == 0) return;
    // Time away counts only between two believable clock readings: a clock
    // before 2000, or a last frame later than now (the clock was set back),
    // credits nothing rather than a negative or absurd span.
    const std::int64_t now = NowTicks();
    if (now < RecordChecks::kEraStartTicks || now > RecordChecks::kEraEndTicks ||
        _data.LastTicks > now) {
        KLog::W(kTag, fmt::format("LoadData; clock not believable, no time away counted; "
                                  "now={}; last={}",
                                  now, _data.LastTicks));
        return;
    }
    _data.OfflineTicks = std::min(Counters::SatAdd(_data.OfflineTicks, now - _data.LastTicks),
                                  RecordChecks::kMaxDurationTicks);
}

void TimerExecuter::ClearOfflineTicks() {
    _data.OfflineTicks = 0;
    SaveData();
}

void TimerExecuter::ClearData() {
    StorageHelper::Clear(LocalStorageKeys::TimerPrefKey);
}

void TimerExecuter::SaveData() {
    StorageHelper::Save(LocalStorageKeys::TimerPrefKey, _data);
}

void TimerExecuter::SaveOnExit() {
    _data.LastTicks = NowTicks();
    SaveData();
    _sinceSave = 0;
}

void TimerExecuter::OnDownloadStorage() {
    auto record = StorageHelper::GetCacheData<TimerStorageData>(LocalStorageKeys::TimerPrefKey);
    if (!record) return;
    _data = *record;
    SaveData();
}

std::int32_t TimerExecuter::AddTimeout(Callback callback, float duration, TimerTickType tickType) {
    TimeoutObj& obj = _timeouts.Add();
    obj.BegTicks = NowTicks();
    obj.Duration = duration;
    obj.EndTicks = obj.BegTicks + SecondsToTicks(duration);
    obj.TickType = tickType;
    obj.Callback = std::move(callback);
    obj.IsRunning = true;
    obj.IsDestroyed = false;
    return obj.Id;
}

void TimerExecuter::RemoveTimeout(std::int32_t id) {
    if (TimeoutObj* obj = _timeouts.Find(id)) obj->IsDestroyed = true;
}

bool TimerExecuter::ContainsTimeout(std::int32_t id) const {
    return _timeouts.Find(id) != nullptr;
}

void TimerExecuter::SkipTimeout(std::int32_t id, float skipSec) {
    // Left open: a skip only advances the game-time count, so it does nothing
    // to a real-time timeout (its due instant is fixed on the wall clock).
    if (TimeoutObj* obj = _timeouts.Find(id)) obj->AddTimer(skipSec);
}

void TimerExecuter::WaitTimeout(std::int32_t id, float waitSec) {
    if (TimeoutObj* obj = _timeouts.Find(id)) {
        obj->Duration += waitSec;
        obj->EndTicks += SecondsToTicks(waitSec);
    }
}

std::int32_t TimerExecuter::AddInterval(Callback callback, float intervalSec,
                                        TimerTickType tickType) {
    TimeIntervalObj& obj = _intervals.Add();
    const std::int64_t now = NowTicks();
    obj.BasicIntervalTicks = SecondsToTicks(intervalSec);
    obj.TickType = tickType;
    obj.Callback = std::move(callback);
    obj.LastTicks = now;
    obj.NextTicks = now + obj.BasicIntervalTicks;
    obj.IsRunning = true;
    obj.IsDestroyed = false;
    return obj.Id;
}

void TimerExecuter::RemoveInterval(std::int32_t id) {
    if (TimeIntervalObj* obj = _intervals.Find(id)) obj->IsDestroyed = true;
}

bool TimerExecuter::ContainsInterval(std::int32_t id) const {
    return _intervals.Find(id) != nullptr;
}

void TimerExecuter::SkipInterval(std::int32_t id, float skipSec) {
    if (TimeIntervalObj* obj = _intervals.Find(id)) {
        obj->AddTimer(skipSec);
        obj->NextTicks -= SecondsToTicks(skipSec);
    }
}

void TimerExecuter::WaitInterval(std::int32_t id, float waitSec) {
    if (TimeIntervalObj* obj = _intervals.Find(id)) {
        obj->AddTimer(-waitSec);
        obj->NextTicks += SecondsToTicks(waitSec);
    }
}

void TimerExecuter::PauseInterval(std::int32_t id) {
    TimeIntervalObj* obj = _intervals.Find(id);
    // A second pause would move the pause point and lose the time paused so far.
    if (!obj || !obj->IsRunning) return;
    obj->IsRunning = false;
    if (obj->TickType == TimerTickType::RealTime) obj->SetPausePointTicks(NowTicks());
}

void TimerExecuter::ResumeInterval(std::int32_t id) {
    TimeIntervalObj* obj = _intervals.Find(id);
    // Without a pause there is no pause point: shifting by (now - 0) would
    // push the next call out by the whole age of the calendar.
    if (!obj || obj->IsRunning || obj->IsDestroyed) return;
    obj->IsRunning = true;
    if (obj->TickType == TimerTickType::RealTime) {
        const std::int64_t paused = NowTicks() - obj->PausePointTicks();
        obj->LastTicks += paused;
        obj->NextTicks += paused;
        obj->SetPausePointTicks(0);
    }
}

}  // namespace Nimbra
