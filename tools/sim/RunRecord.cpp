/*
 * Converts run records to JSON and back; both directions must use the same keys, since reading
 * throws on a missing one.
 */
#include "RunRecord.h"

#include <nlohmann/json.hpp>

namespace Nimbra::Sim {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MinuteRow, minute, playing, fish, fishPerSecond, catLevel,
                                   catteryLevel, cats, buys, merges, price, specialCats)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BuyWait, at, seconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(OfflineReturn, at, awaySeconds, creditedSeconds, offered, fish)

void to_json(nlohmann::json& j, const RunRecord& r) {
    // Starts as an object so that a run without levels gives {} and not null; JSON keys are text,
    // hence the number conversion both ways.
    nlohmann::json levels = nlohmann::json::object();
    for (const auto& [level, t] : r.levelAt) levels[std::to_string(level)] = t;
    j = {{"seed", r.seed},       {"levelAt", levels},    {"waits", r.waits},
         {"returns", r.returns}, {"minutes", r.minutes}, {"specialAt", r.specialAt},
         {"error", r.error}};
}

void from_json(const nlohmann::json& j, RunRecord& r) {
    j.at("seed").get_to(r.seed);
    // Entries are assigned one by one, so a reused record would otherwise keep old levels.
    r.levelAt.clear();
    for (const auto& [level, t] : j.at("levelAt").items()) r.levelAt[std::stoi(level)] = t;
    j.at("waits").get_to(r.waits);
    j.at("returns").get_to(r.returns);
    j.at("minutes").get_to(r.minutes);
    j.at("specialAt").get_to(r.specialAt);
    j.at("error").get_to(r.error);
}

}  // namespace Nimbra::Sim
