/*
 * Turns anchors, pivot and size delta into a rectangle and a local position inside the parent's
 * rectangle. Transform::Refresh calls ResolveFromParent, which fills the cached _rect and
 * _resolvedPosition. The setters here solve the same equations backwards for the stored fields,
 * then invalidate the cache.
 */
#include "engine/object/RectTransform.h"

#include "engine/object/GameObject.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    GameObject* parent = gameObject().parent();
    RectTransform* pr = parent ? parent->rectTransform() : nullptr;
    return pr ? pr->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 anchor = {_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                      _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return {pr.x + anchor.x * pr.width, pr.y + anchor.y * pr.height};
}

void RectTransform::ResolveFromParent(const Transform* parent) const {
    // Reads the parent's _rect directly, because Transform::Refresh has already brought a stale
    // parent up to date.
    Rect pr = parent && parent->_isRect ? static_cast<const RectTransform*>(parent)->_rect : Rect{};
    // Anchors 0 to 1 in a 200 wide parent with _sizeDelta.x = -20 give w = 180; pivot 0.5 then
    // puts the left edge at -90.
    float w = (_anchorMax.x - _anchorMin.x) * pr.width + _sizeDelta.x;
    float h = (_anchorMax.y - _anchorMin.y) * pr.height + _sizeDelta.y;
    _rect = {-_pivot.x * w, -_pivot.y * h, w, h};
    Vector2 anchor = {_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                      _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    _resolvedPosition = {pr.x + anchor.x * pr.width + _anchoredPosition.x,
                         pr.y + anchor.y * pr.height + _anchoredPosition.y, _localPosition.z};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    // With anchors 0 to 1 in a 200 wide parent, a size of 150 stores -50.
    if (axis == 0)
        _sizeDelta.x = size - (_anchorMax.x - _anchorMin.x) * pr.width;
    else
        _sizeDelta.y = size - (_anchorMax.y - _anchorMin.y) * pr.height;
    Invalidate();
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector2 ref = AnchorReference();
    _anchoredPosition = {p.x - ref.x, p.y - ref.y};
    _localPosition.z = p.z;
    Invalidate();
}

Vector3 RectTransform::ResolvedLocalPosition() const {
    LocalToWorld();  // refreshes the cache when stale
    return _resolvedPosition;
}

Vector3 RectTransform::WorldCenter() const {
    Rect r = rect();
    return TransformPoint(Vector3(r.center()));
}

}  // namespace Engine
