/*
 * Turns the cat record into JSON and back, and checks it once read. Two writers exist, one
 * building a JSON tree and one appending text directly; both list the same members in the same
 * order, and a new field has to go into both as well as into the reader. Integer-keyed
 * dictionaries become objects with text keys and are parsed back key by key. Reading only settles
 * types, so CheckRecord must follow it to bring values into range or refuse the record.
 */
#include "economy/CatStoData.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <fmt/format.h>

#include "core/KLog.h"
#include "storage/JsonText.h"
#include "storage/RecordChecks.h"
#include "storage/StorageJson.h"
#include "tables/GlobalParamManager.h"

namespace Nimbra {

namespace {

nlohmann::ordered_json DictToJson(const CatStoData::IntDict& dict) {
    auto json = nlohmann::ordered_json::object();
    // The map is walked in number order and ordered_json keeps that order, so key 2 comes before
    // 10; a JSON type that sorts its keys as text would put "10" first.
    for (const auto& [key, value] : dict) json[std::to_string(key)] = value;
    return json;
}

// Keys are whole decimal texts ("12", "-3"); anything else is dropped.
bool ParseKey(const std::string& text, std::int32_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars stops at the first character it cannot use, hence the test that it reached the
    // end: "12x" fails there, and "3000000000" fails as out of range. For "12x", `out` already
    // holds 12, so use it only when true is returned.
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty();
}

void DictFromJson(const nlohmann::ordered_json& json, const char* name, CatStoData::IntDict& dict) {
    auto it = json.find(name);
    // An absent or null dictionary leaves `dict` as it was.
    if (it == json.end() || it->is_null()) return;
    if (!it->is_object()) {
        throw nlohmann::json::type_error::create(302, fmt::format("{} is not an object", name),
                                                 &json);
    }
    // Cleared only once the JSON is known to be an object, so the entries read replace the old
    // ones instead of mixing with them.
    dict.clear();
    for (const auto& [key, value] : it->items()) {
        std::int32_t k = 0;
        if (!ParseKey(key, k)) {
            KLog::E(
                "[CatManager]",
                fmt::format("Load; key is not an integer, dropped; dict={}; key={}", name, key));
            continue;
        }
        // Different texts can name one number: "1" and "01" both give key 1, and the later one
        // wins.
        dict[k] = StorageJson::Get<std::int32_t>(value, name);
    }
}

using StorageJson::Member;

}  // namespace

void to_json(nlohmann::ordered_json& json, const CatStoData& d) {
    // Starting from a new object matters because ordered_json keeps an existing key in its old
    // place, which would upset the member order.
    json = nlohmann::ordered_json::object();
    json["CatLevel"] = d.CatLevel;
    json["CatteryLevel"] = d.CatteryLevel;
    json["DisplayCatId"] = d.DisplayCatId;
    json["WaitingCatId"] = d.WaitingCatId;
    json["TopIndex"] = d.TopIndex;
    json["WildCatNum"] = d.WildCatNum;
    json["WildCatMergeCounter"] = d.WildCatMergeCounter;
    json["MergeNum"] = d.MergeNum;
    json["MouseNum"] = d.MouseNum;
    json["AutoMergeNum"] = d.AutoMergeNum;
    json["MultipleOutputNum"] = d.MultipleOutputNum;
    json["CatPool"] = DictToJson(d.CatPool);
    json["CatBuyNumDict"] = DictToJson(d.CatBuyNumDict);
    json["CatHistoryNumDict"] = DictToJson(d.CatHistoryNumDict);
    json["AwardDict"] = DictToJson(d.AwardDict);
    json["TodayOfflineSec"] = d.TodayOfflineSec;
    json["LastUpdateTicks"] = d.LastUpdateTicks;
}

void WriteJson(std::string& out, const CatStoData& d) {
    // Text already in `out` stays in front of the record, so the caller clears it if only the
    // record is wanted.
    JsonText::Object json(out);
    json.Member("CatLevel", d.CatLevel);
    json.Member("CatteryLevel", d.CatteryLevel);
    json.Member("DisplayCatId", d.DisplayCatId);
    json.Member("WaitingCatId", d.WaitingCatId);
    json.Member("TopIndex", d.TopIndex);
    json.Member("WildCatNum", d.WildCatNum);
    json.Member("WildCatMergeCounter", d.WildCatMergeCounter);
    json.Member("MergeNum", d.MergeNum);
    json.Member("MouseNum", d.MouseNum);
    json.Member("AutoMergeNum", d.AutoMergeNum);
    json.Member("MultipleOutputNum", d.MultipleOutputNum);
    json.IntKeyedMember("CatPool", d.CatPool);
    json.IntKeyedMember("CatBuyNumDict", d.CatBuyNumDict);
    json.IntKeyedMember("CatHistoryNumDict", d.CatHistoryNumDict);
    json.IntKeyedMember("AwardDict", d.AwardDict);
    json.Member("TodayOfflineSec", d.TodayOfflineSec);
    json.Member("LastUpdateTicks", d.LastUpdateTicks);
    json.End();
}

// Fills `d` member by member, so a type error halfway leaves the earlier members already changed.
// After an exception the record should not be used.
void from_json(const nlohmann::ordered_json& json, CatStoData& d) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "the record is not an object", &json);
    }
    Member(json, "CatLevel", d.CatLevel);
    Member(json, "CatteryLevel", d.CatteryLevel);
    Member(json, "DisplayCatId", d.DisplayCatId);
    Member(json, "WaitingCatId", d.WaitingCatId);
    Member(json, "TopIndex", d.TopIndex);
    Member(json, "WildCatNum", d.WildCatNum);
    Member(json, "WildCatMergeCounter", d.WildCatMergeCounter);
    Member(json, "MergeNum", d.MergeNum);
    Member(json, "MouseNum", d.MouseNum);
    Member(json, "AutoMergeNum", d.AutoMergeNum);
    Member(json, "MultipleOutputNum", d.MultipleOutputNum);
    DictFromJson(json, "CatPool", d.CatPool);
    DictFromJson(json, "CatBuyNumDict", d.CatBuyNumDict);
    DictFromJson(json, "CatHistoryNumDict", d.CatHistoryNumDict);
    DictFromJson(json, "AwardDict", d.AwardDict);
    Member(json, "TodayOfflineSec", d.TodayOfflineSec);
    Member(json, "LastUpdateTicks", d.LastUpdateTicks);
}

namespace {

// Drops entries whose key is below `minKey` (logged); clamps the values.
void CheckDict(CatStoData::IntDict& dict, const char* field, std::int32_t minKey,
               std::int32_t minValue) {
    // The loop header has no increment: erase returns the next entry, and only kept entries step
    // forward, so none is skipped and no erased iterator is used.
    for (auto it = dict.begin(); it != dict.end();) {
        // A minimum of 1 marks values that are ids, where a lower one drops the entry: a pool
        // entry 3 -> 0 goes. With a minimum of 0 the values are counts, and 3 -> -2 is kept and
        // becomes 3 -> 0.
        if (it->first < minKey || (minValue > 0 && it->second < minValue)) {
            KLog::W("[CatManager]", fmt::format("Load; entry names nothing, dropped; dict={}; "
                                                "key={}; value={}",
                                                field, it->first, it->second));
            it = dict.erase(it);
            continue;
        }
        RecordChecks::Clamp(it->second, minValue, RecordChecks::kMaxCount, "Cat", field);
        ++it;
    }
}

}  // namespace

bool CheckRecord(CatStoData& d) {
    // More cats than the yard has slots never came from play: the record is
    // not believed (and would make every frame slow). Without the tables the
    // bound is a generous one.
    constexpr std::size_t kPoolBoundWithoutTables = 1000;
    const GlobalParamManager& params = GlobalParamManager::Instance();
    const std::size_t slots = params.IsValid()
                                  ? static_cast<std::size_t>(std::max(params.Cattery_Slot_Num(), 0))
                                  : kPoolBoundWithoutTables;
    // Comes before any change, so a refused record is left as read. Entries that CheckDict would
    // drop still count: 21 entries against 20 slots are refused even if one of them has id 0.
    if (d.CatPool.size() > slots) {
        KLog::E("KQ[StorageHelper]",
                fmt::format("Load; more cats than the yard's slots, record refused; record=Cat; "
                            "cats={}; slots={}",
                            d.CatPool.size(), slots));
        return false;
    }
    using RecordChecks::Clamp;
    using RecordChecks::kMaxCount;
    constexpr std::int32_t one = 1;
    constexpr std::int32_t zero = 0;
    Clamp(d.CatLevel, one, kMaxCount, "Cat", "CatLevel");
    Clamp(d.CatteryLevel, one, kMaxCount, "Cat", "CatteryLevel");
    Clamp(d.DisplayCatId, one, kMaxCount, "Cat", "DisplayCatId");
    Clamp(d.WaitingCatId, one, kMaxCount, "Cat", "WaitingCatId");
    Clamp(d.TopIndex, one, kMaxCount, "Cat", "TopIndex");
    // Only the range is checked here; whether the number agrees with the pool is settled by
    // CatManager::CheckWildCatNum.
    Clamp(d.WildCatNum, zero, kMaxCount, "Cat", "WildCatNum");
    Clamp(d.WildCatMergeCounter, zero, kMaxCount, "Cat", "WildCatMergeCounter");
    Clamp(d.MergeNum, zero, kMaxCount, "Cat", "MergeNum");
    Clamp(d.MouseNum, zero, kMaxCount, "Cat", "MouseNum");
    Clamp(d.AutoMergeNum, zero, kMaxCount, "Cat", "AutoMergeNum");
    Clamp(d.MultipleOutputNum, zero, kMaxCount, "Cat", "MultipleOutputNum");
    // Pool indexes and cat ids both start at 1. The three dictionaries after it hold counts, so
    // key 0 and value 0 are allowed there.
    CheckDict(d.CatPool, "CatPool", 1, 1);
    CheckDict(d.CatBuyNumDict, "CatBuyNumDict", 0, 0);
    CheckDict(d.CatHistoryNumDict, "CatHistoryNumDict", 0, 0);
    CheckDict(d.AwardDict, "AwardDict", 0, 0);
    // The field is in seconds while the shared limit is in ticks, hence the division.
    Clamp<std::int64_t>(d.TodayOfflineSec, 0,
                        RecordChecks::kMaxDurationTicks / RecordChecks::kTicksPerSecond, "Cat",
                        "TodayOfflineSec");
    // A time reset to 0 lies before any midnight, so CatManager::CheckDaily will treat the record
    // as one from an earlier day and clear the daily counts.
    RecordChecks::CheckWallTicks(d.LastUpdateTicks, "Cat", "LastUpdateTicks");
    return true;
}

}  // namespace Nimbra
