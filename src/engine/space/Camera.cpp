/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport space.
 * OnEnable and OnDisable maintain the list, which main() and allCameras() read. The conversions
 * read the camera's position, orthographicSize and the current Screen size on each call and cache
 * nothing, so a resize takes effect at once.
 */
#include "engine/space/Camera.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/space/Screen.h"

namespace Engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> s_cameras;
    return s_cameras;
}
}  // namespace

// Scans the list on each call; with several tagged cameras the one enabled first wins.
Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return Cameras().empty() ? nullptr : Cameras().front();
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

float Camera::aspect() const {
    // The casts prevent integer division, which would turn 1080 / 2340 into 0 instead of about
    // 0.46.
    return static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
}

// Scales the offset from the camera by the half extents, then shifts it to the screen centre. With
// size 5 on a 2340 pixel high screen, a point 5 units above the camera gives 5 / 5 * 0.5 * 2340 +
// 1170 = 2340, the top edge. orthographicSize must not be 0, as it is a divisor here.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform().position();
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    float sx = (world.x - cam.x) / halfW * 0.5f * Screen::width + Screen::width * 0.5f;
    float sy = (world.y - cam.y) / halfH * 0.5f * Screen::height + Screen::height * 0.5f;
    return {sx, sy, world.z - cam.z};
}

// Exact inverse of WorldToScreenPoint apart from rounding, so the two must change together: y =
// 2340 gives (2340 - 1170) / 1170 * 5 = 5 units above the camera.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform().position();
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    float wx = (screen.x - Screen::width * 0.5f) / (Screen::width * 0.5f) * halfW + cam.x;
    float wy = (screen.y - Screen::height * 0.5f) / (Screen::height * 0.5f) * halfH + cam.y;
    return {wx, wy, cam.z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / Screen::width, screen.y / Screen::height, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(
        {viewport.x * Screen::width, viewport.y * Screen::height, viewport.z});
}

}  // namespace Engine
