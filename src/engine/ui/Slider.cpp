/*
 * Keeps a number inside a range and mirrors it in the anchors of two optional rects. A set value
 * is clamped, then drawn, then announced, so listeners find the bar already moved.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/RectTransform.h"

namespace Engine {

void Slider::SetValue(float v) {
    // The range may run backwards: std::clamp needs ordered bounds, so 10..0 is clamped as 0..10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;  // a ratio with a zero divisor must not poison the bar
    v = std::clamp(v, lo, hi);
    bool changed = v != _value;
    _value = v;
    // Runs for an unchanged value too, since minValue or maxValue may have moved meanwhile.
    UpdateVisuals();
    if (changed) onValueChanged.Emit(v);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range works below: 2.5 in 10..0 gives -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = direction == Direction::LeftToRight ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        (axis == 0 ? lo.x : lo.y) = 0;
        (axis == 0 ? hi.x : hi.y) = n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        (axis == 0 ? lo.x : lo.y) = n;
        (axis == 0 ? hi.x : hi.y) = n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

}  // namespace Engine
