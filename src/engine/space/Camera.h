#pragma once
// An orthographic camera: it sees 2 * orthographicSize world units of height
// around its object's position, over the whole screen (width follows the
// screen's aspect). Screen points are pixels, origin bottom-left, y up; a
// screen point's z is the distance in front of the camera.
// Camera::main() is the enabled camera tagged "MainCamera", else the first
// enabled camera; null when none. Main thread only.

#include <vector>

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Layers.h"

namespace Engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    // Larger draws later (the UI camera above the world's).
    float depth = 0;
    // Layers (Layers.h bits) whose world objects the main camera draws; by
    // default every layer but "UI", whose objects are drawn with the canvases.
    std::uint32_t cullingMask = ~Layers::Bit(Layers::kUI);

    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Screen point -> 0..1 of the view, and back.
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameHooks() const override { return false; }
};

}  // namespace Engine
