#pragma once
// The text forms the gallery panels show, in one place so that panels and
// tests agree on them: progress "{0}/{1}", level "00", sell price with the
// fish sprite, chances "{0}%", award amounts with the red-packet sprite.

#include <cstdint>
#include <string>

namespace Nimbra::GalleryTexts {

constexpr const char* kUnlocked = "已解锁";
constexpr const char* kLocked = "未解锁";
// Shown when a collection or unlock award has been marked received.
constexpr const char* kAwardReceivedTip = "奖励领取成功";

std::string Progress(std::int32_t unlocked, std::int32_t count);
// unlocked / count, 0 when there is nothing to collect (never NaN).
float ProgressValue(std::int32_t unlocked, std::int32_t count);
// At least two digits: 3 -> "03", 12 -> "12".
std::string Level(std::int32_t lv);
// "<sprite=3>" and the abbreviated amount.
std::string SellPrice(double price);
std::string Percent(std::int32_t percent);
// "+{0}" with the amount in the shortest plain form (5000 -> "+5000", 2.5 -> "+2.5").
std::string ProgressAward(float amount);
// "<sprite=0>" and the amount rounded to a whole number.
std::string UnlockAward(float amount);

}  // namespace Nimbra::GalleryTexts
