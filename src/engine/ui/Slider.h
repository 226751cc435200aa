#pragma once
// A progress bar: value between minValue and maxValue (0..1 by default),
// shown by stretching the fill rect's anchors (left to right, or bottom to
// top) and placing the optional handle. Display only: it does not take drags.
// Template fields: "value", "minValue", "maxValue", "fillRect", "handleRect",
// "direction" ("LeftToRight" or "BottomToTop").

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"

namespace Engine {

class RectTransform;

class Slider : public Component {
public:
    enum class Direction { LeftToRight, BottomToTop };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    // Raised with the new value when it changes.
    Signal<float> onValueChanged;

    float value() const { return _value; }
    // Clamped to minValue..maxValue; updates the fill at once.
    void SetValue(float v);
    // 0..1 along the range.
    float normalizedValue() const;

protected:
    void Awake() override { UpdateVisuals(); }
    bool ReceivesFrameHooks() const override { return false; }

private:
    void UpdateVisuals();
    float _value = 0;
};

}  // namespace Engine
