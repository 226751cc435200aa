#pragma once
// What one simulated player did on one seed: a row per minute of the run,
// when each cat level was first reached, the waits between buys, and what
// each return to the game paid as offline award. Times are seconds since the
// first launch on the wall clock (absences included), so a casual player's
// levels read as days of a real player's life. Carried from a worker process
// to the simulator as JSON.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Nimbra::Sim {

struct MinuteRow {
    int minute = 0;  // since the first launch
    bool playing = false;
    double fish = 0;
    double fishPerSecond = 0;
    int catLevel = 0;
    int catteryLevel = 0;
    int cats = 0;
    int buys = 0;         // so far
    int merges = 0;       // so far
    double price = 0;     // of the waiting cat
    int specialCats = 0;  // in the yard
};

struct BuyWait {
    double at = 0;       // when the buy happened
    double seconds = 0;  // since the previous buy of the same session
};

struct OfflineReturn {
    double at = 0;           // the launch
    double awaySeconds = 0;  // since the previous quit
    std::int64_t creditedSeconds = 0;
    double offered = 0;  // the award's fish as the game offered it
    double fish = 0;     // paid (doubled when a video was watched)
};

struct RunRecord {
    std::uint32_t seed = 0;
    std::map<int, double> levelAt;  // cat level -> seconds
    std::vector<BuyWait> waits;
    std::vector<OfflineReturn> returns;
    std::vector<MinuteRow> minutes;
    std::vector<double> specialAt;  // when a special cat entered the yard
    std::string error;              // why the run stopped early, else empty
};

void to_json(nlohmann::json& j, const RunRecord& r);
void from_json(const nlohmann::json& j, RunRecord& r);

}  // namespace Nimbra::Sim
