#pragma once
// The simulated players. Both play like an attentive player while the game
// is open: every free pair of equal cats is merged at once, the waiting cat
// is bought as soon as fish and a slot allow, a full yard without a pair
// sells its lowest cat, and dialogs are closed. An eager player never leaves;
// a casual one plays `sessionMinutes` every `everyHours` hours, closing the
// app in between, and takes the offline award each time it comes back.
// With ads the player watches videos: the doubled offline award, the lucky
// cat's reward, the wild cat's removal, and (with boosters) both boosters
// whenever one is off and the day still has starts.

#include <cstdint>
#include <filesystem>
#include <string>

#include "RunRecord.h"

namespace Nimbra::Sim {

struct PlayerPolicy {
    enum class Kind { Eager, Casual };
    Kind kind = Kind::Eager;
    double hours = 3;           // length of the run on the wall clock
    double sessionMinutes = 5;  // casual: minutes of play a session
    double everyHours = 2;      // casual: a session starts every this many hours
    bool ads = false;
    bool boosters = false;
    double dt = 0.1;  // game seconds per frame

    std::string Describe() const;
};

// Plays one seed on the assets root `assets` in this process (see SimGame).
RunRecord PlaySeed(const PlayerPolicy& policy, const std::filesystem::path& assets,
                   std::uint32_t seed);

}  // namespace Nimbra::Sim
