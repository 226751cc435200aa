#pragma once
// Transform of a UI element: a rectangle placed in its parent's rectangle by
// anchors (fractions of the parent rect), a pivot (fraction of its own rect)
// and an anchored position (pivot relative to the anchors' reference point).
// Its local position follows from these and the parent's rect; both are cached
// with the world map, and a change of a parent's size, anchors or pivot marks
// the children stale, so a parent's resize moves them without notice. A
// RectTransform whose parent has none (a canvas root) is placed by
// anchoredPosition alone.

#include "engine/object/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    RectTransform() { _isRect = true; }
    void SetAnchorMin(Vector2 v) { Set(_anchorMin, v); }
    void SetAnchorMax(Vector2 v) { Set(_anchorMax, v); }
    void SetPivot(Vector2 v) { Set(_pivot, v); }
    void SetAnchoredPosition(Vector2 v) { Set(_anchoredPosition, v); }
    void SetSizeDelta(Vector2 v) { Set(_sizeDelta, v); }

    // The rectangle in this element's local space (pivot at the origin).
    Rect rect() const {
        LocalToWorld();  // refreshes the cache when stale
        return _rect;
    }
    Vector2 size() const { return rect().size(); }
    // Sets the width (axis 0) or height (axis 1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Setting the local position moves the anchored position accordingly.
    void SetLocalPosition(Vector3 p) override;
    // World position of the rect's centre (where a tap aims).
    Vector3 WorldCenter() const;

protected:
    Vector3 ResolvedLocalPosition() const override;
    void ResolveFromParent(const Transform* parent) const override;

private:
    void Set(Vector2& field, Vector2 v) {
        field = v;
        Invalidate();
    }
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    mutable Rect _rect;
    mutable Vector3 _resolvedPosition;
};

}  // namespace Engine
