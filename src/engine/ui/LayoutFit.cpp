/*
 * Measures UI objects from their children upwards and writes the results into their rects.
 * Preferred sizes are computed on demand, recursing through nested groups, and nothing is cached,
 * so a changed text counts at the next call. Fitting sets an object's own rect and placing lays
 * the children out inside it, so placing has to come after fitting.
 */
#include "engine/ui/LayoutFit.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

namespace {
// Returns the first element in component order that is enabled and not being destroyed, so with
// two on one object the earlier one decides.
const ILayoutElement* ElementOf(const GameObject& o) {
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* e = dynamic_cast<const ILayoutElement*>(c)) return e;
    }
    return nullptr;
}

// The size a child takes in a group: its preferred size (group or element) or its rect.
Vector2 ChildSize(const GameObject& child, bool controlSize) {
    if (controlSize) {
        // An enabled group outranks a Text or Image on the same child, and its PreferredSize
        // recurses into the child's own children.
        if (const auto* g = child.GetComponent<LayoutGroup>(); g && g->enabled())
            return g->PreferredSize();
        if (const ILayoutElement* e = ElementOf(child))
            return {e->preferredWidth(), e->preferredHeight()};
    }
    const RectTransform* rt = child.rectTransform();
    return rt ? rt->size() : Vector2{};
}

void SetSize(RectTransform& rt, Vector2 size) {
    rt.SetSizeWithCurrentAnchors(0, size.x);
    rt.SetSizeWithCurrentAnchors(1, size.y);
}
}  // namespace

Vector2 LayoutGroup::PreferredSize() const {
    float main = 0, cross = 0;
    int n = 0;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        const GameObject* child = gameObject().GetChild(i);
        if (!child->activeSelf() || !child->rectTransform()) continue;
        Vector2 s = ChildSize(*child, controlChildSize);
        main += axis == Axis::Horizontal ? s.x : s.y;
        cross = std::max(cross, axis == Axis::Horizontal ? s.y : s.x);
        ++n;
    }
    // Gaps lie between children only: three children 100 wide with spacing 10 need 320, and a
    // single child adds no spacing.
    if (n > 1) main += spacing * static_cast<float>(n - 1);
    float w = (axis == Axis::Horizontal ? main : cross) + padding.left + padding.right;
    float h = (axis == Axis::Horizontal ? cross : main) + padding.top + padding.bottom;
    return {w, h};
}

void LayoutGroup::PlaceChildren() {
    RectTransform* self = gameObject().rectTransform();
    if (!self) return;
    Rect r = self->rect();
    float cursor = 0;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        GameObject* child = gameObject().GetChild(i);
        RectTransform* rt = child->rectTransform();
        if (!child->activeSelf() || !rt) continue;
        Vector2 s = ChildSize(*child, controlChildSize);
        // Children hang from the parent's top-left corner, placed by their pivot.
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        SetSize(*rt, s);
        Vector2 pivot = rt->pivot();
        float x, y;  // top-left of the child, from the parent's top-left, y down
        if (axis == Axis::Horizontal) {
            x = padding.left + cursor;
            // The room left across the axis is halved: height 100, padding 10 and 10 and a child
            // 40 high give 10 + 40 / 2 = 30.
            y = padding.top + (r.height - padding.top - padding.bottom - s.y) / 2;
            cursor += s.x + spacing;
        } else {
            x = padding.left + (r.width - padding.left - padding.right - s.x) / 2;
            y = padding.top + cursor;
            cursor += s.y + spacing;
        }
        // Anchored positions run y up, hence the minus: a 100 by 40 child with a centred pivot and
        // its corner at (5, 10) goes to (55, -30).
        rt->SetAnchoredPosition({x + pivot.x * s.x, -(y + (1 - pivot.y) * s.y)});
    }
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt) return;
    Vector2 want;
    if (const auto* g = GetComponent<LayoutGroup>(); g && g->enabled())
        want = g->PreferredSize();
    else if (const ILayoutElement* e = ElementOf(gameObject()))
        want = {e->preferredWidth(), e->preferredHeight()};
    else
        return;
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, want.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, want.y);
}

void ContentSizeFitter::LateUpdate() {
    Fit();
    // Fit may have just changed the rect, so the children are placed again in case the group's own
    // LateUpdate ran before this one.
    if (auto* g = GetComponent<LayoutGroup>(); g && g->enabled()) g->PlaceChildren();
}

// Recursing first lets a parent with controlChildSize off read child rects that are already
// fitted.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject& o = root.gameObject();
    for (int i = 0; i < o.childCount(); ++i)
        if (RectTransform* child = o.GetChild(i)->rectTransform())
            ForceRebuildLayoutImmediate(*child);
    if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) g->PlaceChildren();
}

}  // namespace Engine
