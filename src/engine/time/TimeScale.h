#pragma once
// The one owner of the game's time scale. Parts of the game state a wish
// (a booster asks for 2, an advertisement asks for a pause) and the owner
// writes the effective scale to Time::timeScale: any pause wins, else the
// speed-up asked for, else 1. Wishes are keyed by who asked, so a pause taken
// twice by one caller is still one pause, and ending it restores whatever the
// speed-up says at that moment. Main thread only; nobody else writes
// Time::timeScale.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TimeScale {
public:
    // The speed-up wish (1 = none). Values not finite or below 0 are ignored.
    static void SetSpeed(float scale);
    static float Speed();
    // Takes (or, with false, ends) the pause of `who`; harmless to repeat.
    static void SetPaused(std::string_view who, bool paused);
    static bool IsPaused();
    // The scale now in force (also in Time::timeScale).
    static float Effective();
    // No wishes, scale 1 (tests and a new runtime).
    static void Reset();

private:
    static void Apply();
    static inline float s_speed = 1;
    static inline std::vector<std::string> s_pausedBy;
};

}  // namespace Engine
