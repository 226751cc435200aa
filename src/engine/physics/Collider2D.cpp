/*
 * Keeps the list of enabled colliders and turns each one's local offset and size into world
 * shapes. A collider adds itself when enabled and removes itself when disabled, so the list runs
 * in enabling order. Shapes are worked out from the transform at every call, so they follow a
 * moved object with nothing to update.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace Engine {

namespace {
std::vector<Collider2D*>& Colliders() {
    static std::vector<Collider2D*> s_colliders;
    return s_colliders;
}
}  // namespace

// Hands out the live list, not a copy: enabling or disabling a collider while looping over it
// invalidates the iterators.
const std::vector<Collider2D*>& Collider2D::allColliders() {
    return Colliders();
}

void Collider2D::OnEnable() {
    Colliders().push_back(this);
}

void Collider2D::OnDisable() {
    std::erase(Colliders(), this);
}

Vector2 Collider2D::worldScale() const {
    Vector3 s = transform().lossyScale();
    // A mirrored object has a negative scale; the absolute value keeps widths, heights and radii
    // from turning negative.
    return {std::fabs(s.x), std::fabs(s.y)};
}

Vector2 Collider2D::worldCenter() const {
    Vector2 s = worldScale();
    Vector3 p = transform().position();
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

Rect BoxCollider2D::bounds() const {
    Vector2 s = worldScale();
    Vector2 c = worldCenter();
    float w = size.x * s.x;
    float h = size.y * s.y;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    return bounds().Contains(world);
}

float CircleCollider2D::worldRadius() const {
    Vector2 s = worldScale();
    // With radius 0.5 and scale (2, 3) this gives 1.5, so the shape stays a circle under uneven
    // scale.
    return radius * std::max(s.x, s.y);
}

Rect CircleCollider2D::bounds() const {
    Vector2 c = worldCenter();
    float r = worldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    float r = worldRadius();
    Vector2 d = world - worldCenter();
    return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace Engine
