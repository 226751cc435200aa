/*
 * Turns a game object into the screen point where a pointer should land. AimAt projects a UI
 * element's centre through its root canvas, while a scene object goes through the main camera from
 * a world point that HitPoint picks on its collider. HitPoint tries candidates with Hits and stops
 * at the first that succeeds; if none does, AimAt still gives a point and names what covers it.
 */
#include "app/Aiming.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"

namespace Nimbra::App {
namespace {

using Engine::Vector2;

// Points of the collider's bounds to try, centre first, then a grid.
constexpr int kGrid = 7;

bool Hits(const Engine::Collider2D& collider, Vector2 p) {
    return collider.OverlapPoint(p) && Engine::Physics2D::OverlapPoint(p) == &collider;
}

// A world point where `collider` is the front-most collider; none when
// something lies in front of it everywhere.
std::optional<Vector2> HitPoint(const Engine::Collider2D& collider) {
    if (Vector2 c = collider.worldCenter(); Hits(collider, c)) return c;
    const Engine::Rect b = collider.bounds();
    for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
            // Samples cell centres, so no point lies on the edge of the bounds: along x they are
            // at 0.5/7, 1.5/7 and so on up to 6.5/7 of the width.
            Vector2 p{b.x + b.width * (i + 0.5f) / kGrid, b.y + b.height * (j + 0.5f) / kGrid};
            if (Hits(collider, p)) return p;
        }
    }
    return std::nullopt;
}

}  // namespace

AimPoint AimAt(const Engine::GameObject& o) {
    AimPoint aim;
    if (const Engine::RectTransform* rt = o.rectTransform()) {
        Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(o);
        aim.screen = Engine::RectTransformUtility::WorldToScreenPoint(
            canvas ? canvas->camera() : nullptr, rt->WorldCenter());
        return aim;
    }
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return aim;
    Engine::Vector3 world = o.transform().position();
    const auto* collider = o.GetComponent<Engine::Collider2D>();
    if (collider && collider->enabled() && o.activeInHierarchy()) {
        if (auto p = HitPoint(*collider)) {
            world = {p->x, p->y, world.z};
        } else {
            const Vector2 c = collider->worldCenter();
            world = {c.x, c.y, world.z};
            const Engine::Collider2D* front = Engine::Physics2D::OverlapPoint(c);
            // The query can return null at the centre, and coveredBy must not stay empty then,
            // because Driver::Aim reads empty as a clear hit.
            aim.coveredBy = front ? front->gameObject().name() : "another collider";
        }
    }
    aim.screen = cam->WorldToScreenPoint(world).xy();
    return aim;
}

}  // namespace Nimbra::App
