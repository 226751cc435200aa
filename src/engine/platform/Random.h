#pragma once
// The shared random source of the whole game: one uniform generator, seeded
// once at start-up from the system (or by --seed and by tests), used by every
// draw so that a seeded run is repeatable. Main thread only.

#include <cstdint>

namespace Engine {

class Random {
public:
    // Integer draw in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float draw in [min, max], both ends inclusive.
    static float Range(float min, float max);
    // Restart the sequence from `seed`.
    static void Seed(std::uint32_t seed);
    // Raw 32-bit draw, for engine internals that need one.
    static std::uint32_t Next();
};

}  // namespace Engine
