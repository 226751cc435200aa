/*
 * Answers point and overlap queries by scanning the whole collider list, so the cost grows with
 * the number of enabled colliders. Shapes are compared in world space: circles by distance,
 * anything else by its bounds rectangle.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"

namespace Engine {

namespace {
bool CircleBox(const CircleCollider2D& c, const Rect& box) {
    Vector2 p = c.worldCenter();
    // Clamping the centre into the box gives the box point nearest to it. For a centre at (3, 0)
    // and a box over x 0..2, y -1..1 that is (2, 0), so a radius of 1 just touches. A centre
    // inside the box gives distance 0.
    float nx = std::clamp(p.x, box.x, box.x + box.width);
    float ny = std::clamp(p.y, box.y, box.y + box.height);
    float r = c.worldRadius();
    float dx = p.x - nx, dy = p.y - ny;
    return dx * dx + dy * dy <= r * r;
}

bool Live(const Collider2D& c) {
    return c.isActiveAndEnabled() && !c.IsDestroying();
}
}  // namespace

bool Physics2D::Overlaps(const Collider2D& a, const Collider2D& b) {
    auto* ca = dynamic_cast<const CircleCollider2D*>(&a);
    auto* cb = dynamic_cast<const CircleCollider2D*>(&b);
    if (ca && cb) {
        Vector2 d = ca->worldCenter() - cb->worldCenter();
        float r = ca->worldRadius() + cb->worldRadius();
        // Comparing squares avoids a square root.
        return d.x * d.x + d.y * d.y <= r * r;
    }
    if (ca) return CircleBox(*ca, b.bounds());
    if (cb) return CircleBox(*cb, a.bounds());
    Rect ra = a.bounds(), rb = b.bounds();
    return ra.x <= rb.x + rb.width && rb.x <= ra.x + ra.width && ra.y <= rb.y + rb.height &&
           rb.y <= ra.y + ra.height;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : Collider2D::allColliders()) {
        if (!Live(*c) || !c->OverlapPoint(world)) continue;
        float z = c->transform().position().z;
        // Testing best first matters because bestZ starts at 0: a lone hit at z 5 would otherwise
        // be lost.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

int Physics2D::OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& results) {
    results.clear();
    for (Collider2D* c : Collider2D::allColliders()) {
        // Only the candidates must be live; the collider asked about is used as it stands.
        if (c == &collider || !Live(*c)) continue;
        if (Overlaps(collider, *c)) results.push_back(c);
    }
    return static_cast<int>(results.size());
}

}  // namespace Engine
