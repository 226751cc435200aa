/*
 * Checks a red-packet record's counters and time stamp field by field; the result is true whatever
 * the checks find, so no record is refused here.
 */
#include "host/RedStoData.h"

#include "storage/RecordChecks.h"

namespace Nimbra {

bool CheckRecord(RedStoData& d) {
    using RecordChecks::Clamp;
    Clamp<int32_t>(d.MissionRpNum, 0, 99, "RedSto", "MissionRpNum");
    Clamp<int32_t>(d.ReceiveRpNum, 0, RecordChecks::kMaxCount, "RedSto", "ReceiveRpNum");
    Clamp<int32_t>(d.SkyRpNum, 0, RecordChecks::kMaxCount, "RedSto", "SkyRpNum");
    RecordChecks::CheckWallTicks(d.LastUpdateTicks, "RedSto", "LastUpdateTicks");
    return true;
}

}  // namespace Nimbra
