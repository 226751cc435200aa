/*
 * Finds award rows by id or by key and draws a random value from a row's bounds. Id lookups go
 * straight to TableManager, while key lookups use a map that is built on first use after the table
 * has loaded and then kept until ResetForTests.
 */
#include "tables/AwardUtils.h"

#include <fmt/format.h>

#include <optional>
#include <unordered_map>

#include "core/KLog.h"
#include "engine/platform/Random.h"
#include "tables/TableManager.h"

namespace Nimbra {
namespace {

// The optional tells "not built yet" from "built but empty", so an empty table is not scanned
// again on each lookup.
std::optional<std::unordered_map<std::string, AwardUtils::Row>>& KeyMap() {
    static std::optional<std::unordered_map<std::string, AwardUtils::Row>> s_map;
    return s_map;
}

// Built once from the loaded table. Before "TableAward" is loaded a lookup
// finds nothing and the map is not frozen empty: a later lookup builds it.
const std::unordered_map<std::string, AwardUtils::Row>& BuiltKeyMap() {
    static const std::unordered_map<std::string, AwardUtils::Row> s_none;
    auto& map = KeyMap();
    if (!map) {
        if (!TableManager::IsTableLoaded<AwardTableDataItem>()) return s_none;
        map.emplace();
        auto dict = TableManager::GetTableDict<AwardTableDataItem>();
        // The map refers to rows inside the table instead of copying them. When two rows share a
        // Key, the later one wins.
        for (const AwardTableDataItem& row : *dict)
            map->insert_or_assign(row.Key, AwardUtils::Row(dict, &row));
    }
    return *map;
}

}  // namespace

AwardUtils::Row AwardUtils::GetAwardTableDataItem(int id) {
    return TableManager::GetTableItem<AwardTableDataItem>(id);
}

float AwardUtils::GetAwardRandomValue(int awardId) {
    Row td = GetAwardTableDataItem(awardId);
    if (!td) {
        KLog::E("[AwardUtils]",
                fmt::format("GetAwardRandomValue; awardTd is null; awardId={}", awardId));
        // Zero can also be a drawn value, so the log entry is what marks an unknown id.
        return 0;
    }
    return GetAwardRandomValue(*td);
}

float AwardUtils::GetAwardRandomValue(const AwardTableDataItem& td) {
    return Engine::Random::Range(td.AwardMin, td.AwardMax);
}

AwardUtils::Row AwardUtils::GetAwardByKey(const std::string& key) {
    const auto& map = BuiltKeyMap();
    auto it = map.find(key);
    // Null covers both an unknown key and a table that is not loaded yet; neither is logged here.
    return it == map.end() ? nullptr : it->second;
}

const std::vector<std::string>& AwardUtils::NamedKeys() {
    static const std::vector<std::string> s_keys = {
        "new_bee",          "lucky_rp",          "receive_rp",       "sky_rp",
        "sign_rp",          "cash_task_fish1",   "cash_task_fish2",  "cash_task_rp",
        "cash_task_dp",     "lucky_wheel_dp1",   "lucky_wheel_dp2",  "lucky_wheel_fish",
        "lucky_wheel_rp1",  "lucky_wheel_rp2",   "lucky_wheel_rp3",  "level_up_rp",
        "lucky_cat_rp",     "gallery_normal_rp", "cat_special_lion", "cat_special_tiger",
        "cat_special_panda"};
    return s_keys;
}

void AwardUtils::ResetForTests() {
    // The next key lookup builds the map again from the table loaded at that time.
    KeyMap().reset();
}

}  // namespace Nimbra
