/*
 * Eases a shown number towards a target, driven by Advance. Schedule may come before RollTo: the
 * hold does not run down while shown and target are equal, and RollTo then keeps it.
 */
#include "ui/effects/RollingCounter.h"

#include <algorithm>
#include <cmath>

namespace Nimbra {

void RollingCounter::Jump(double value) {
    _from = _to = _shown = value;
    _hold = 0;
    _elapsed = _seconds;
}

void RollingCounter::RollTo(double target, float seconds) {
    // A NaN target would never equal the shown value, so Rolling() would stay true for good.
    if (!std::isfinite(target)) return;
    if (target == _to && Rolling()) return;
    _from = _shown;
    _to = target;
    // A roll still waiting keeps its hold and length (the coins are flying).
    _elapsed = 0;
    if (_hold <= 0) _seconds = std::max(seconds, 0.0f);
    if (_seconds == 0 && _hold <= 0) _shown = _to;
}

void RollingCounter::Schedule(float hold, float seconds) {
    _from = _shown;
    _hold = std::max(hold, 0.0f);
    _elapsed = 0;
    _seconds = std::max(seconds, 0.0f);
}

bool RollingCounter::Advance(float dt) {
    if (!Rolling()) return false;
    if (_hold > 0) {
        _hold -= dt;
        if (_hold > 0) return false;
        // Time past the hold goes to the roll: 0.1 s left and a 0.25 s frame give it 0.15 s.
        dt = -_hold;
        _hold = 0;
    }
    _elapsed += dt;
    const double before = _shown;
    // Also catches a zero length before the division below.
    if (_elapsed >= _seconds) {
        _shown = _to;
    } else {
        // Out-quad: fast at first, settling on the value.
        const double t = _elapsed / _seconds;
        _shown = _from + (_to - _from) * (1 - (1 - t) * (1 - t));
    }
    return _shown != before;
}

}  // namespace Nimbra
