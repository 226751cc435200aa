/*
 * Enabled areas register themselves in one shared list, whose last entry is the current one;
 * disabling removes an area from wherever it stands, so the order of the others survives.
 */
#include "engine/ui/WorldViewArea.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/ScreenRect.h"

namespace Engine {

namespace {
std::vector<WorldViewArea*>& Areas() {
    static std::vector<WorldViewArea*> s_areas;
    return s_areas;
}
}  // namespace

WorldViewArea* WorldViewArea::Current() {
    return Areas().empty() ? nullptr : Areas().back();
}

std::optional<Rect> WorldViewArea::screenRect() const {
    const RectTransform* rt = gameObject().rectTransform();
    // Without a RectTransform there is no rectangle to convert.
    if (!rt) return std::nullopt;
    return ScreenRect::OfRect(*rt);
}

void WorldViewArea::OnEnable() {
    Areas().push_back(this);
}

void WorldViewArea::OnDisable() {
    std::erase(Areas(), this);
}

}  // namespace Engine
