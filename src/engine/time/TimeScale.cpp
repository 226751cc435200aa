/*
 * Holds one speed and a list of pausing callers; each change to either ends in Apply, which writes
 * Time::timeScale at once. A pause hides the speed without changing it.
 */
#include "engine/time/TimeScale.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace Engine {

void TimeScale::SetSpeed(float scale) {
    if (!std::isfinite(scale) || scale < 0) return;
    s_speed = scale;
    Apply();
}

float TimeScale::Speed() {
    return s_speed;
}

void TimeScale::SetPaused(std::string_view who, bool paused) {
    auto it = std::find(s_pausedBy.begin(), s_pausedBy.end(), who);
    // Copies the name, so the caller's view need not outlive the call.
    if (paused && it == s_pausedBy.end()) s_pausedBy.emplace_back(who);
    if (!paused && it != s_pausedBy.end()) s_pausedBy.erase(it);
    Apply();
}

bool TimeScale::IsPaused() {
    return !s_pausedBy.empty();
}

float TimeScale::Effective() {
    return IsPaused() ? 0.0f : s_speed;
}

void TimeScale::Reset() {
    s_speed = 1;
    s_pausedBy.clear();
    Apply();
}

void TimeScale::Apply() {
    Time::timeScale = Effective();
}

}  // namespace Engine
