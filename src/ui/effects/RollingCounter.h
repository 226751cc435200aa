#pragma once
// A number shown rolling to its new value instead of jumping: the shown value
// eases from where it stands to the target over a short time, after an
// optional hold (a counter waits for the coins flying to it). A new target
// while rolling rolls on from the value shown then. Plain value type,
// advanced by its owner's frame; no allocation.

namespace Nimbra {

class RollingCounter {
public:
    static constexpr float kRollSeconds = 0.5f;

    // Shows `value` at once (no roll).
    void Jump(double value);
    // Rolls from the shown value to `target` over `seconds`.
    void RollTo(double target, float seconds = kRollSeconds);
    // Keeps the shown value for `hold` seconds, then rolls to the target over
    // `seconds` (a rain of coins: hold until the first lands, roll until the last).
    void Schedule(float hold, float seconds);
    // Moves the roll on by `dt` seconds; true when the shown value changed.
    bool Advance(float dt);

    double Shown() const { return _shown; }
    double Target() const { return _to; }
    bool Rolling() const { return _shown != _to; }

private:
    double _from = 0;
    double _to = 0;
    double _shown = 0;
    float _hold = 0;
    float _elapsed = 0;
    float _seconds = kRollSeconds;
};

}  // namespace Nimbra
