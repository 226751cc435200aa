#pragma once
// The timer service's persisted bookkeeping: play time, days played, logins
// and time spent away. Owned by TimerExecuter, saved under "TimerStorageData";
// members are written in this order.

#include <cstdint>

#include "storage/StorageRecord.h"

namespace Nimbra {

struct TimerStorageData {
    std::int64_t TotalTicks = 0;       // game time over all runs
    std::int64_t LastTicks = 0;        // wall clock of the last frame; 0 before the first
    std::int64_t TodayTotalTicks = 0;  // game time since the last change of day
    std::int64_t OfflineTicks = 0;     // wall-clock time away, summed since last cleared
    std::int32_t TotalDays = 0;        // changes of calendar day seen while playing
    std::int32_t LastDay = 0;          // day of the year of the last frame
    std::int32_t LoginCount = 0;       // game starts

    bool operator==(const TimerStorageData&) const = default;
};
NIMBRA_STORAGE_RECORD(TimerStorageData, TotalTicks, LastTicks, TodayTotalTicks, OfflineTicks,
                      TotalDays, LastDay, LoginCount)

// Field checks after reading, all clamps: the tick sums to [0, a thousand
// years], LastTicks outside 2000..3000 to 0 (no offline time is then
// counted), TotalDays and LoginCount to [0, kMaxCount], LastDay to [0, 366].
bool CheckRecord(TimerStorageData& data);

}  // namespace Nimbra
