#pragma once
// Texts and values the dialogs show, worked out from plain numbers so every
// edge (no booster run yet, a finished cattery, a zero condition, huge times)
// is decided in one place and tested without a panel.

#include <cstdint>
#include <string>

#include "economy/BoosterTicker.h"

namespace Nimbra {

namespace DialogTexts {

// "您已经离线01:02:05，": hours, minutes and seconds of `seconds` (each at
// least two digits; hours past 99 kept whole). A negative time reads as 0.
std::string OfflineTimeText(std::int64_t seconds);

// "MM:SS" left on a running booster; while it is off (also before it has
// ever run) the time one start gives, `startSeconds` (never below 0).
std::string BoosterLeftTimeText(const BoosterTicker& ticker, double startSeconds);

// The cattery's way to its next level.
struct CatteryProgress {
    std::string percentText;  // "100%" at the top, else " 25%" (a blank, the whole percent)
    float slider = 1;         // 0 … 1
    double remaining = 0;     // fish still missing, never below 0
};
// `hasNext` false at the top level. A condition of 0 or less, or fish at or
// beyond it, counts as reached.
CatteryProgress Cattery(bool hasNext, double acc, double condition);

}  // namespace DialogTexts

}  // namespace Nimbra
