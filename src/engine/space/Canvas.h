#pragma once
// Root of a UI tree: sizes and places its RectTransform from the screen each
// frame (input phase) and on enable. Two modes:
//   Overlay      canvas world space is screen pixels: the root sits at the
//                screen centre with scale = scaleFactor; conversions take a
//                null camera.
//   CameraSpace  the canvas fills `worldCamera`'s view: the root sits at the
//                camera's position, scaled so its height spans the view.
// The scaler "scale with screen size" fits referenceResolution to the screen,
// matching width (matchWidthOrHeight = 0, the game's 1080 x 1920 portrait),
// height (1) or between; "constant pixel size" uses scaleFactor as set.
// Only canvases on a root object (or under a non-UI object) are refreshed.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace Engine {

class Camera;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { Overlay, CameraSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::Overlay;
    Handle<Camera> worldCamera;
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // computed in ScaleWithScreenSize mode

    // The camera conversions of this canvas go through; null for Overlay.
    Camera* camera() const;
    // Canvas units of the root rect (screen size / scaleFactor).
    Vector2 size() const;
    void Refresh();
    // Root canvas of the tree `o` is in; null when none.
    static Canvas* RootCanvasOf(const GameObject& o);

    static void RefreshAll();
    static const std::vector<Canvas*>& allCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameHooks() const override { return false; }
};

// Conversions between screen points and UI rects (Unity's RectTransformUtility).
struct RectTransformUtility {
    // Screen point -> local point of `rect`, through the canvas camera `cam`
    // (null for an overlay canvas). False when no point can be found.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* cam, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* cam, Vector3& world);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                             const Camera* cam);
};

}  // namespace Engine
