/*
 * Repairs a loaded record field by field, so one out-of-range value does not cost the player the
 * rest.
 */
#include "time/TimerStorageData.h"

#include "storage/RecordChecks.h"

namespace Nimbra {

bool CheckRecord(TimerStorageData& d) {
    using RecordChecks::Clamp;
    using RecordChecks::kMaxDurationTicks;
    // Typed to match the 64-bit tick fields, where a plain 0 would be an int.
    constexpr std::int64_t zero = 0;
    Clamp(d.TotalTicks, zero, kMaxDurationTicks, "TimerStorageData", "TotalTicks");
    RecordChecks::CheckWallTicks(d.LastTicks, "TimerStorageData", "LastTicks");
    Clamp(d.TodayTotalTicks, zero, kMaxDurationTicks, "TimerStorageData", "TodayTotalTicks");
    Clamp(d.OfflineTicks, zero, kMaxDurationTicks, "TimerStorageData", "OfflineTicks");
    Clamp<std::int32_t>(d.TotalDays, 0, RecordChecks::kMaxCount, "TimerStorageData", "TotalDays");
    // 366 is the last day of a leap year; 0 is the value of a new record.
    Clamp<std::int32_t>(d.LastDay, 0, 366, "TimerStorageData", "LastDay");
    Clamp<std::int32_t>(d.LoginCount, 0, RecordChecks::kMaxCount, "TimerStorageData", "LoginCount");
    return true;
}

}  // namespace Nimbra
