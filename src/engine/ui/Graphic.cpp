/*
 * Keeps enabled graphics in one shared list where each stores its own index, and answers alpha and
 * hit queries by climbing from the graphic's object. The index and the list must change together,
 * or removal misses its slot.
 */
#include "engine/ui/Graphic.h"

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

// Disabling a graphic while walking this list moves the last entry into its slot, so a forward
// walk can skip one.
const std::vector<Graphic*>& Graphic::allGraphics() {
    return Graphics();
}

void Graphic::OnEnable() {
    _listIndex = Graphics().size();
    Graphics().push_back(this);
}

void Graphic::OnDisable() {
    // The last graphic takes this one's place: no walk of the list, so taking
    // a large UI down costs time in proportion to its size only.
    auto& list = Graphics();
    if (_listIndex >= list.size() || list[_listIndex] != this) return;
    list[_listIndex] = list.back();
    // Must precede the pop; when this graphic is itself last, both writes change nothing.
    list[_listIndex]->_listIndex = _listIndex;
    list.pop_back();
}

float Graphic::EffectiveAlpha() const {
    float a = color.a;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        a *= g->alpha;
        // Tested after multiplying, so the group that stops the climb still counts: colour 0.8
        // under its 0.5 gives 0.4.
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
