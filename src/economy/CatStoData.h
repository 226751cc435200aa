#pragma once
// The player's cats as saved under "Cat": owned cats by index, levels, the
// waiting cat, counters and the time of the last save. Owned by CatManager;
// the yard and the panels read it through CatManager.
//
// In memory the dictionaries are keyed by integers; in JSON their keys are
// the integers' decimal texts (CatPool {"1": 1}). Members are written in the
// order declared below.

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Nimbra {

struct CatStoData {
    // Integer key -> count or id. Ordered, so the saved text is stable.
    using IntDict = std::map<std::int32_t, std::int32_t>;

    std::int32_t CatLevel = 1;
    std::int32_t CatteryLevel = 1;
    std::int32_t DisplayCatId = 1;
    std::int32_t WaitingCatId = 1;
    std::int32_t TopIndex = 1;
    std::int32_t WildCatNum = 0;
    std::int32_t WildCatMergeCounter = 0;
    std::int32_t MergeNum = 0;
    std::int32_t MouseNum = 0;
    std::int32_t AutoMergeNum = 0;
    std::int32_t MultipleOutputNum = 0;
    IntDict CatPool;            // cat index -> cat id
    IntDict CatBuyNumDict;      // cat id -> purchases
    IntDict CatHistoryNumDict;  // cat id -> times entered the pool
    IntDict AwardDict;          // award key -> times received
    std::int64_t TodayOfflineSec = 0;
    std::int64_t LastUpdateTicks = 0;

    bool operator==(const CatStoData&) const = default;
};

// Absent members keep their defaults and unknown members are skipped. A
// dictionary key that is not a 32-bit decimal integer cannot name a cat or a
// count: it is dropped with an error logged, and the rest of the record is
// kept. A value of the wrong type makes the text unreadable (a JSON error).
void to_json(nlohmann::ordered_json& json, const CatStoData& data);
void from_json(const nlohmann::ordered_json& json, CatStoData& data);
// Appends the text nlohmann's dump of to_json writes, without a JSON tree.
void WriteJson(std::string& out, const CatStoData& data);

// Field checks after reading (see storage/RecordChecks.h); every field is
// clamped, none makes the record damaged: levels, ids and TopIndex to
// [1, kMaxCount], counters to [0, kMaxCount], TodayOfflineSec to
// [0, a thousand years], LastUpdateTicks outside 2000..3000 to 0. Pool
// entries whose index or cat id is below 1 name no cat and are dropped, as
// are count entries with a negative key; counts are clamped to [0, kMaxCount].
bool CheckRecord(CatStoData& data);

}  // namespace Nimbra
