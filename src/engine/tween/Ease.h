#pragma once
// Easing curves of the tween library: map a tween's linear progress 0..1 to
// the eased progress. The Back and Elastic curves leave 0..1 in between.
// Used by Tween (per tweener and per sequence); callable on its own.

namespace Engine {

enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tweener
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    OutBounce,
};

// The curves other than Linear, InQuad and OutQuad, for `t` inside 0..1.
float EaseCurve(Ease ease, float t);

// Eased progress at `t` (clamped to 0..1); f(0) = 0 and f(1) = 1 for every
// curve. Inline for the curves most tweens use (a tween eases every frame).
inline float EaseValue(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        default:
            return EaseCurve(ease, t);
    }
}

// The curve named "Linear", "InCubic", "OutQuad", … (case-sensitive); false when unknown.
bool ParseEase(const char* name, Ease& out);

}  // namespace Engine
