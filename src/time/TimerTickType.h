#pragma once
// The two time bases of timers: game time (the scaled frame times given to
// each frame) and real time (the local wall clock, which also runs while the
// game is paused or in the background).

#include <cstdint>

namespace Nimbra {

enum class TimerTickType : std::int32_t {
    GameTick = 0,
    RealTime = 1,
};

}  // namespace Nimbra
