/*
 * Finds the topmost graphic by walking the object trees on each call, with no cached hit data.
 * Raycast orders the active root canvases and HitInTree searches them one by one, depth first,
 * until something is hit. The IsPointerOverUI forms supply the point and test the result for null.
 */
#include "engine/ui/UIRaycast.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/space/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {
// Children are searched before the object's own graphics because they are drawn over it. Null
// means that nothing in this subtree takes the point.
Graphic* HitInTree(const GameObject& o, Vector2 screen) {
    if (!o.activeInHierarchy()) return nullptr;
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>();
        g && g->enabled() && !g->blocksRaycasts)
        return nullptr;
    // Clipped away: nothing below a mask is hit outside its rect.
    if (const RectMask* m = o.GetComponent<RectMask>(); m && m->enabled()) {
        const RectTransform* rt = o.rectTransform();
        const Canvas* c = Canvas::RootCanvasOf(o);
        if (rt && !RectTransformUtility::RectangleContainsScreenPoint(*rt, screen,
                                                                      c ? c->camera() : nullptr))
            return nullptr;
    }
    for (int i = o.childCount() - 1; i >= 0; --i)
        if (Graphic* hit = HitInTree(*o.GetChild(i), screen)) return hit;
    for (int i = o.componentCount() - 1; i >= 0; --i) {
        auto* g = dynamic_cast<Graphic*>(o.GetComponentAt(i));
        if (g && g->raycastTarget && g->isActiveAndEnabled() && !g->IsDestroying() &&
            g->ContainsScreenPoint(screen))
            return g;
    }
    return nullptr;
}
}  // namespace

Graphic* UIRaycast::Raycast(Vector2 screen) {
    // Root canvases, top first. Only presses call this, so a small copy is fine.
    std::vector<Canvas*> roots;
    // A nested canvas is left out here because HitInTree reaches it through its root's tree.
    for (Canvas* c : Canvas::allCanvases())
        if (c->isActiveAndEnabled() && Canvas::RootCanvasOf(c->gameObject()) == c)
            roots.push_back(c);
    // The sort must be stable: the reversal below relies on equal orders keeping their sequence
    // from allCanvases.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    // Among equal orders the later enabled is drawn above: reverse those runs.
    for (std::size_t i = 0; i < roots.size();) {
        std::size_t j = i;
        while (j < roots.size() && roots[j]->sortingOrder == roots[i]->sortingOrder) ++j;
        // Canvases A, B, C with orders 5, 3, 3 stay A, B, C after the sort; the run from i = 1 to
        // j = 3 is then reversed, giving A, C, B.
        std::reverse(roots.begin() + static_cast<std::ptrdiff_t>(i),
                     roots.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    for (Canvas* c : roots)
        if (Graphic* hit = HitInTree(c->gameObject(), screen)) return hit;
    return nullptr;
}

bool UIRaycast::IsPointerOverUI() {
    return Raycast(Input::mousePosition().xy()) != nullptr;
}

bool UIRaycast::IsPointerOverUI(int fingerId) {
    // The id is searched for, since a finger's place in the touch list need not equal its id.
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return Raycast(t.position) != nullptr;
    }
    return false;
}

}  // namespace Engine
