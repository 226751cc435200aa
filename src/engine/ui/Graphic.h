#pragma once
// Base of every drawn UI element (Image, Text): a colour, and whether the
// element catches presses (raycastTarget). Keeps the list of enabled graphics
// that the UI hit test (UIRaycast.h) walks. Drawing backends read color with
// EffectiveAlpha(), which applies the transparency groups above it.

#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace Engine {

class Canvas;
class Camera;
class RectTransform;

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    // color.a times the alpha of every transparency group above (up to one
    // that ignores its parents).
    float EffectiveAlpha() const;
    // Root canvas this element is drawn on; null outside a canvas.
    Canvas* canvas() const;
    // True when the screen point falls inside this element's rectangle.
    virtual bool ContainsScreenPoint(Vector2 screen) const;

    // Every enabled graphic, in no set order (one leaves in constant time).
    static const std::vector<Graphic*>& allGraphics();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    std::size_t _listIndex = 0;  // where this graphic is in allGraphics() while enabled
};

}  // namespace Engine
