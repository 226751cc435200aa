#include "ui/dialogs/DialogTexts.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Nimbra::DialogTexts {

std::string OfflineTimeText(std::int64_t seconds) {
    const std::int64_t s = std::max<std::int64_t>(0, seconds);
    return fmt::format("您已经离线{:02}:{:02}:{:02}，", s / 3600, s % 3600 / 60, s % 60);
}

std::string BoosterLeftTimeText(const BoosterTicker& ticker, double startSeconds) {
    // The whole seconds left, as the ticker reports them on its next change.
    const double left = ticker.IsOn() ? ticker.Timer : std::clamp(startSeconds, 0.0, 1e9);
    const auto s = static_cast<std::int64_t>(left);
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

CatteryProgress Cattery(bool hasNext, double acc, double condition) {
    CatteryProgress p;
    if (!hasNext) {
        p.percentText = "100%";
        return p;
    }
    double ratio = condition > 0 ? acc / condition : 1.0;
    if (!std::isfinite(ratio)) ratio = acc > 0 ? 1.0 : 0.0;
    ratio = std::clamp(ratio, 0.0, 1.0);
    // A blank, then the percentage rounded to a whole number.
    p.percentText = fmt::format(" {}%", static_cast<int>(std::round(ratio * 100)));
    p.slider = static_cast<float>(ratio);
    const double missing = condition - acc;
    p.remaining = std::isfinite(missing) && missing > 0 ? missing : 0;
    return p;
}

}  // namespace Nimbra::DialogTexts
