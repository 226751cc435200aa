#pragma once
// Runs seeds in worker processes, `jobs` at a time: the game keeps
// process-wide state, so each seed gets a fresh process (forked from this
// one, which never starts the game itself) and sends its record back as
// JSON over a pipe. A worker that dies or sends nothing readable gives a
// record whose error says so; the other seeds are unaffected.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Player.h"
#include "RunRecord.h"

namespace Nimbra::Sim {

// Records in the order of `seeds`.
std::vector<RunRecord> RunSeeds(const PlayerPolicy& policy, const std::filesystem::path& assets,
                                const std::vector<std::uint32_t>& seeds, int jobs);

}  // namespace Nimbra::Sim
