/*
 * Turns the screen's safe area into anchor fractions of the root canvas's area, and refits from
 * Update only when either rectangle differs from the pair stored by the last fit.
 */
#include "engine/ui/SafeAreaFitter.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"

namespace Engine {

void SafeAreaFitter::Fit() {
    RectTransform* rt = gameObject().rectTransform();
    const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
    if (!rt || !canvas) return;
    const Rect area = canvas->area();
    const Rect safe = Screen::safeArea();
    _fittedSafe = safe;
    _fittedArea = area;
    auto fraction = [](float v, float from, float length) {
        return std::clamp((v - from) / length, 0.0f, 1.0f);
    };
    // With a canvas area from 0 to 1000 and a safe area from 50 to 950, the horizontal anchors
    // become 0.05 and 0.95.
    rt->SetAnchorMin({fraction(safe.x, area.x, area.width), fraction(safe.y, area.y, area.height)});
    rt->SetAnchorMax({fraction(safe.x + safe.width, area.x, area.width),
                      fraction(safe.y + safe.height, area.y, area.height)});
    rt->SetSizeDelta({0, 0});
}

void SafeAreaFitter::Update() {
    const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
    if (!canvas) return;
    if (Screen::safeArea() != _fittedSafe || canvas->area() != _fittedArea) Fit();
}

}  // namespace Engine
