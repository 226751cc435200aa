/*
 * Keeps a list of the enabled canvases and fits each root canvas to its part of the screen.
 * Refresh does the work: it takes the pixel area, derives the scale factor, then sizes, scales and
 * places the RectTransform in pixels or in the camera's world units. The RectTransformUtility
 * conversions go the other way, from screen points to a rect, and need the camera that matches the
 * canvas's mode.
 */
#include "engine/space/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/space/Camera.h"
#include "engine/space/Screen.h"

namespace Engine {

namespace {
std::vector<Canvas*>& Canvases() {
    // Raw pointers, not owned: OnDisable must take a canvas out before it dies, or RefreshAll
    // would call through a dangling pointer.
    static std::vector<Canvas*> s_canvases;
    return s_canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Canvases();
}

void Canvas::Awake() {
    Refresh();
}
void Canvas::OnEnable() {
    Canvases().push_back(this);
    Refresh();
}
void Canvas::OnDisable() {
    std::erase(Canvases(), this);
}

Camera* Canvas::camera() const {
    // A CameraSpace canvas whose camera is unset also gives null, so Refresh then lays it out like
    // an overlay.
    return renderMode == RenderMode::CameraSpace ? worldCamera.Get() : nullptr;
}

Vector2 Canvas::size() const {
    float sf = scaleFactor > 0 ? scaleFactor : 1;
    Rect a = area();
    return {a.width / sf, a.height / sf};
}

Rect Canvas::AreaFor(int w, int h, float maxAspect) {
    float fw = static_cast<float>(w > 0 ? w : 1);
    float fh = static_cast<float>(h > 0 ? h : 1);
    // Example: 1920 x 1080 with maxAspect 0.5625 allows 607.5 pixels of width, rounded to 608, and
    // the column starts at x = (1920 - 608) / 2 = 656. Rounding keeps the column on whole pixels.
    if (maxAspect <= 0 || fw <= fh * maxAspect) return {0, 0, fw, fh};
    float cw = std::round(fh * maxAspect);
    return {std::floor((fw - cw) / 2), 0, cw, fh};
}

Rect Canvas::area() const {
    return AreaFor(Screen::width, Screen::height, maxAspect);
}

void Canvas::Refresh() {
    RectTransform* rt = gameObject().rectTransform();
    GameObject* parent = gameObject().parent();
    if (!rt || (parent && parent->rectTransform())) return;  // nested canvases follow their parent
    const Rect a = area();
    const float w = a.width;
    const float h = a.height;
    if (scaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0) {
        // Blending logarithms treats doubling and halving as equal steps: with width scale 2,
        // height scale 0.5 and a match of 0.5 the result is 1, not 1.25.
        float lw = std::log2(w / referenceResolution.x);
        float lh = std::log2(h / referenceResolution.y);
        if (screenMatchMode == ScreenMatchMode::Expand) {
            // Example: 1536 x 2048 against 1080 x 1920 gives scales 1.422 and 1.067; the smaller
            // makes the canvas 1440 x 1920 units.
            scaleFactor = std::exp2(std::min(lw, lh));
        } else {
            float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            scaleFactor = std::exp2(lw + (lh - lw) * m);
        }
    }
    float sf = scaleFactor > 0 ? scaleFactor : 1;
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / sf, h / sf});
    Camera* cam = camera();
    if (cam) {
        // The camera sees the whole screen; the area is a part of it.
        Vector3 p = cam->transform().position();
        // World units per canvas unit: with orthographicSize 5 and a canvas 1920 units tall, 10 /
        // 1920 = 0.0052.
        float unit = 2 * cam->orthographicSize / (h / sf);
        float perPixel = 2 * cam->orthographicSize / static_cast<float>(Screen::height);
        // The area is centred, so this only makes up for whole-pixel rounding. On a 1921 pixel
        // wide screen a 608 column starts at 656, its centre is 960 against 960.5, and the shift
        // is half a pixel.
        float dx = (a.x + w / 2 - static_cast<float>(Screen::width) / 2) * perPixel;
        rt->SetLocalScale({unit, unit, 1});
        rt->SetPosition({p.x + dx, p.y, rt->position().z});
    } else {
        rt->SetLocalScale({sf, sf, 1});
        rt->SetPosition({a.x + w / 2, h / 2, rt->position().z});
    }
}

Canvas* Canvas::RootCanvasOf(const GameObject& o) {
    Canvas* found = nullptr;
    // The walk goes on to the top after a hit, so the outermost canvas wins, not the nearest.
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::RefreshAll() {
    // Refresh must not enable or disable a canvas, as that would change the list under this loop.
    for (Canvas* c : Canvases()) c->Refresh();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* cam,
                                                              Vector3& world) {
    (void)rect;
    world = cam ? cam->ScreenToWorldPoint(Vector3(screen)) : Vector3(screen);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* cam,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
    local = rect.InverseTransformPoint(world).xy();
    // A non-finite result counts as no point found, though `local` has already been written.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    return cam ? cam->WorldToScreenPoint(world).xy() : world.xy();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* cam) {
    Vector2 local;
    // The && order matters: `local` is tested only after the conversion has succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screen, cam, local) &&
           rect.rect().Contains(local);
}

}  // namespace Engine
