/*
 * Projects the corners of a UI rect or of a collider's bounds to the screen and returns the box
 * that spans them. Of picks between the two routes, and the state dump hook passes its result
 * through TopLeft and rounds it to tenths. A missing canvas, collider or camera comes back as an
 * empty optional, so such an object gets no field in the dump.
 */
#include "engine/ui/ScreenRect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/debug/StateDump.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"

namespace Engine {

namespace {
// Needs at least one point, since the first one seeds the limits.
Rect Span(const Vector2* points, int n) {
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float Pixel(float v) {
    return std::round(v * 10) / 10;
}
}  // namespace

std::optional<Rect> ScreenRect::OfRect(const RectTransform& rect) {
    const Canvas* canvas = Canvas::RootCanvasOf(rect.gameObject());
    if (!canvas) return std::nullopt;
    const Camera* cam = canvas->camera();
    const Rect r = rect.rect();
    // All four corners are projected because under rotation two opposite ones would not span the
    // box.
    const Vector2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i)
        screen[i] =
            RectTransformUtility::WorldToScreenPoint(cam, rect.TransformPoint(Vector3(corners[i])));
    return Span(screen, 4);
}

std::optional<Rect> ScreenRect::OfCollider(const GameObject& object) {
    const Collider2D* collider = nullptr;
    for (int i = 0; i < object.componentCount() && !collider; ++i)
        if (const auto* c = dynamic_cast<const Collider2D*>(object.GetComponentAt(i));
            c && c->enabled())
            collider = c;
    const Camera* cam = Camera::main();
    if (!collider || !cam) return std::nullopt;
    const Rect b = collider->bounds();
    const Vector2 corners[2] = {cam->WorldToScreenPoint(Vector3(b.min())).xy(),
                                cam->WorldToScreenPoint(Vector3(b.max())).xy()};
    return Span(corners, 2);
}

std::optional<Rect> ScreenRect::Of(const GameObject& object) {
    // A UI element outside a canvas yields nothing here; its collider is not tried instead.
    if (const RectTransform* rt = object.rectTransform()) return OfRect(*rt);
    return OfCollider(object);
}

Rect ScreenRect::TopLeft(Rect r) {
    // On a screen 1000 high, a rect at y 100 with height 50 gets y 1000 - 150 = 850.
    return {r.x, static_cast<float>(Screen::height) - (r.y + r.height), r.width, r.height};
}

Connection ScreenRect::AddToStateDump() {
    return StateDump::AddObjectFields([](const GameObject& o, nlohmann::json& entry) {
        if (std::optional<Rect> r = Of(o)) {
            Rect t = TopLeft(*r);
            entry["screenRect"] = {Pixel(t.x), Pixel(t.y), Pixel(t.width), Pixel(t.height)};
        }
    });
}

}  // namespace Engine
