#pragma once
// The one text form of every amount of fish shown to the player: whole
// numbers up to ten thousand, then four significant digits and a Chinese unit
// of ten thousand (万, 亿, 兆, ...). Used by FishManager, CatManager and the
// panels.

#include <array>
#include <string>

namespace Nimbra {

class GoldUtils {
public:
    GoldUtils() = delete;

    static constexpr int kUnitCount = 12;
    // Power of ten of each unit, and its text.
    static const std::array<int, kUnitCount> s_digitNum;
    static const std::array<const char*, kUnitCount> s_digitCN;

    // 0 -> "0", 9999.6 -> "10000", 10000 -> "10000", 25000 -> "2.5万",
    // 123456 -> "12.35万", 3e8 -> "3亿", -5 -> "-5".
    static std::string ConvertNumAbbreviation(double num);
};

}  // namespace Nimbra
