#pragma once
// A quick estimate of the progress curve the tables give: an attentive player
// who merges every equal pair at once, buys whenever fish and a slot allow,
// and sells the lowest cat when the yard is full without a pair. No boosters,
// lucky cats or offline awards; merges give the likeliest cat of the level.
// Used by `nimbra-tables curve` and the tests that keep the curve on target.

#include <map>
#include <optional>
#include <string>

#include "tables/TableRegistry.h"

namespace Nimbra {

struct EconomyCurve {
    bool SecondCatAffordableAtStart = false;
    std::map<int, double> LevelReachedAt;  // cat level -> seconds of play
    int CatteryLevel = 1;                  // at the end of the run
    double FishPerSecondAtEnd = 0;
    std::string Error;  // why no curve could be made, else empty

    std::optional<double> SecondsToLevel(int level) const {
        auto it = LevelReachedAt.find(level);
        if (it == LevelReachedAt.end()) return std::nullopt;
        return it->second;
    }
};

// Plays `seconds` of game time (one-second steps) on the loaded tables.
EconomyCurve SimulateAttentivePlayer(const TableRegistry& tables, double seconds);

}  // namespace Nimbra
