#pragma once
// Root of a UI tree: sizes and places its RectTransform from the screen each
// frame (input phase) and on enable. Two modes:
//   Overlay      canvas world space is screen pixels: the root sits at the
//                screen centre with scale = scaleFactor; conversions take a
//                null camera.
//   CameraSpace  the canvas fills `worldCamera`'s view: the root sits at the
//                camera's position, scaled so its height spans the view.
// The scaler "scale with screen size" fits referenceResolution to the
// canvas's area: with screenMatchMode MatchWidthOrHeight it matches width
// (matchWidthOrHeight = 0), height (1) or between; with Expand it takes the
// smaller of the two scales, so the whole reference always fits and a
// taller area gains canvas height, a wider one canvas width. "Constant
// pixel size" uses scaleFactor as set.
//
// The game's rule (UIRoot): reference 1080 x 1920 (9:16), Expand. A portrait
// phone from 9:16 to 9:21 matches width (every canvas is 1080 units wide and
// 1920 or more tall); a wider one (3:4, 4:3 tablets) matches height (1920
// units tall, 1080 or more wide). The HUD anchors to the edges of that
// canvas, so no element shrinks below its 9:16 size relative to the other.
//
// maxAspect (width / height, 0 = none) bounds the area: on a screen wider
// than that (a landscape window) the canvas covers a centred column of that
// aspect at full height, and what is drawn beside it is the world behind.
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
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    RenderMode renderMode = RenderMode::Overlay;
    Handle<Camera> worldCamera;
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float maxAspect = 0;
    float scaleFactor = 1;  // computed in ScaleWithScreenSize mode

    // The camera conversions of this canvas go through; null for Overlay.
    Camera* camera() const;
    // Canvas units of the root rect (area size / scaleFactor).
    Vector2 size() const;
    // The screen part the canvas covers, in pixels, origin bottom-left: the
    // whole screen, or the centred column maxAspect allows.
    Rect area() const;
    // The area for a screen of `w` x `h` pixels under `maxAspect`.
    static Rect AreaFor(int w, int h, float maxAspect);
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
