#pragma once
// One simulation: a player policy over consecutive seeds on one table
// folder, played in worker processes, with the analytic curve of the same
// tables beside it. What nimbra-sim runs once, or twice for an A/B report.

#include <cstdint>
#include <filesystem>
#include <string>

#include "Player.h"
#include "Report.h"

namespace Nimbra::Sim {

struct SimulateOptions {
    std::filesystem::path assets;  // the shipped resource store
    std::filesystem::path tables;  // empty: the store's own TableDatas
    PlayerPolicy policy;
    std::uint32_t firstSeed = 1;
    int seeds = 20;
    int jobs = 1;
};

// False with a reason when the tables cannot be played at all; seeds that
// fail on their own are kept with their error.
bool Simulate(const SimulateOptions& options, Simulation& out, std::string& error);

}  // namespace Nimbra::Sim
