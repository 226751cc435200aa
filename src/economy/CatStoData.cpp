#include "economy/CatStoData.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "core/KLog.h"
#include "storage/StorageJson.h"

namespace Nimbra {

namespace {

nlohmann::ordered_json DictToJson(const CatStoData::IntDict& dict) {
    auto json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : dict) json[std::to_string(key)] = value;
    return json;
}

// Keys are whole decimal texts ("12", "-3"); anything else is dropped.
bool ParseKey(const std::string& text, std::int32_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty();
}

void DictFromJson(const nlohmann::ordered_json& json, const char* name, CatStoData::IntDict& dict) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    if (!it->is_object()) {
        throw nlohmann::json::type_error::create(302, fmt::format("{} is not an object", name),
                                                 &json);
    }
    dict.clear();
    for (const auto& [key, value] : it->items()) {
        std::int32_t k = 0;
        if (!ParseKey(key, k)) {
            KLog::E(
                "[CatManager]",
                fmt::format("Load; key is not an integer, dropped; dict={}; key={}", name, key));
            continue;
        }
        dict[k] = StorageJson::Get<std::int32_t>(value, name);
    }
}

using StorageJson::Member;

}  // namespace

void to_json(nlohmann::ordered_json& json, const CatStoData& d) {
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

}  // namespace Nimbra
