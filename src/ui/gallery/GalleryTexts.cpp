/*
 * Turns plain numbers into the strings and the slider fraction of the gallery panels, without
 * keeping any state.
 */
#include "ui/gallery/GalleryTexts.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/GoldUtils.h"

namespace Nimbra::GalleryTexts {

std::string Progress(std::int32_t unlocked, std::int32_t count) {
    return fmt::format("{}/{}", unlocked, count);
}

float ProgressValue(std::int32_t unlocked, std::int32_t count) {
    // Guards the division: a count of 0 gives 0, while 3 of 12 gives 0.25.
    if (count <= 0) return 0.0f;
    return static_cast<float>(unlocked) / static_cast<float>(count);
}

std::string Level(std::int32_t lv) {
    return fmt::format("{:02d}", lv);
}

std::string SellPrice(double price) {
    return "<sprite=3>" + GoldUtils::ConvertNumAbbreviation(price);
}

std::string Percent(std::int32_t percent) {
    return fmt::format("{}%", percent);
}

std::string ProgressAward(float amount) {
    return fmt::format("+{}", amount);
}

std::string UnlockAward(float amount) {
    // Rounding first sends halves away from zero, so 2.5 shows as 3; the format alone would round
    // it to the even 2.
    return fmt::format("<sprite=0>{:.0f}", std::round(amount));
}

}  // namespace Nimbra::GalleryTexts
