#pragma once
// The persisted red-packet counters (key "RedSto"), owned by ClientDataManager.
// Members are written in this order and read back by name.

#include <cstdint>

#include "storage/StorageRecord.h"

namespace Nimbra {

struct RedStoData {
    int32_t MissionRpNum = 0;     // earned by merging, not yet opened; 0 to 99
    int32_t ReceiveRpNum = 0;     // received today through the receive button
    int32_t SkyRpNum = 0;         // sky red packets caught today
    int64_t LastUpdateTicks = 0;  // local time of the last save, ticks since year 1
};

NIMBRA_STORAGE_RECORD(RedStoData, MissionRpNum, ReceiveRpNum, SkyRpNum, LastUpdateTicks)

// Field checks after reading, all clamps: MissionRpNum to [0, 99], the daily
// counts to [0, kMaxCount], LastUpdateTicks outside 2000..3000 to 0 (which
// reads as a save before today, so the daily counts start afresh).
bool CheckRecord(RedStoData& data);

}  // namespace Nimbra
