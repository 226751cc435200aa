/*
 * Keeps a shared list of enabled graphics and answers questions about one of them by walking up
 * its parents or asking its root canvas. OnEnable and OnDisable must stay paired, since the list
 * holds raw pointers.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/space/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

namespace {
std::vector<Graphic*>& Graphics() {
    static std::vector<Graphic*> s_graphics;
    return s_graphics;
}
}  // namespace

const std::vector<Graphic*>& Graphic::allGraphics() {
    return Graphics();
}

void Graphic::OnEnable() {
    Graphics().push_back(this);
}

void Graphic::OnDisable() {
    std::erase(Graphics(), this);
}

// The walk starts at the graphic's own object. Colour alpha 0.8 under two groups of 0.5 gives 0.2.
// A disabled group neither fades nor ends the walk.
float Graphic::EffectiveAlpha() const {
    float a = color.a;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        a *= g->alpha;
        // Tested after multiplying, so the group's own alpha still counts.
        if (g->ignoreParentGroups) break;
    }
    return a;
}

Canvas* Graphic::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    const RectTransform* rt = gameObject().rectTransform();
    if (!rt) return false;
    const Canvas* c = canvas();
    return RectTransformUtility::RectangleContainsScreenPoint(*rt, screen,
                                                              c ? c->camera() : nullptr);
}

}  // namespace Engine
