#include "engine/platform/Random.h"

#include <random>

namespace Engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

}  // namespace

std::uint32_t Random::Next() {
    return static_cast<std::uint32_t>(Generator()());
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Multiply-shift maps a 32-bit draw onto the span without a modulo's bias
    // worth noticing, and the same way on every platform.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t r = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

float Random::Range(float min, float max) {
    const double unit = static_cast<double>(Next()) / 4294967295.0;  // [0, 1]
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace Engine
