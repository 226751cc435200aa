#pragma once
// Easing curves of the tween library: map a tween's linear progress 0..1 to
// the eased progress. The Back and Elastic curves leave 0..1 in between.
// Used by Tween (per tweener and per sequence); callable on its own.

namespace Engine {

enum class Ease {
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

// Eased progress at `t` (clamped to 0..1); f(0) = 0 and f(1) = 1 for every curve.
float EaseValue(Ease ease, float t);

// The curve named "Linear", "InCubic", "OutQuad", … (case-sensitive); false when unknown.
bool ParseEase(const char* name, Ease& out);

}  // namespace Engine
