// Cameras and the UI canvas: world <-> screen <-> canvas-local conversions at
// two aspect ratios, and the canvas scaler fitting the reference width.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"

using namespace Engine;

namespace {

// Converts points between world, screen and canvas space and compares them with positions worked
// out by hand. Each case sets the screen size first, then creates a Runtime, then builds the same
// rig of two cameras, a canvas and a button, since the canvas scale depends on the screen width.
// No frame is stepped; MakeRig refreshes the canvas itself, so the numbers can be read straight
// away. Comparisons allow an error of 0.001 on each axis.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

// Sets the global screen size for one scope. The destructor puts back 1080 x 2340, not whatever
// was set before. Declared ahead of the Runtime, it is destroyed after it, so the size holds for
// the runtime's whole life.
struct ScreenSize {
    int w, h;
    ScreenSize(int w_, int h_) : w(w_), h(h_) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(1080, 2340); }
};

// Plain pointers to objects created in the current Runtime; they must not be used once that
// Runtime is gone.
struct Rig {
    Camera* world;
    Camera* ui;
    Canvas* canvas;
    RectTransform* button;  // 200 x 100, top-right corner inset by 40
};

Rig MakeRig(Canvas::RenderMode mode) {
    Rig r{};
    GameObject* cam =
        GameObject::Create(GameObject::Desc{.name = "Main Camera", .tag = "MainCamera"});
    cam->transform().SetPosition({1, 2, -10});
    r.world = cam->AddComponent<Camera>();
    GameObject* uiCam = GameObject::Create("UI Camera");
    // The UI camera sits 99 units to the side of the world camera and has its own view size, so a
    // conversion that used the wrong camera would give clearly different numbers.
    uiCam->transform().SetPosition({100, 0, -10});
    r.ui = uiCam->AddComponent<Camera>();
    r.ui->orthographicSize = 10;
    GameObject* root = GameObject::Create(GameObject::Desc{.name = "UI Canvas", .rect = true});
    r.canvas = root->AddComponent<Canvas>();
    r.canvas->renderMode = mode;
    r.canvas->worldCamera = r.ui;
    GameObject* layer =
        GameObject::Create(GameObject::Desc{.name = "1", .parent = root, .rect = true});
    // Anchors at opposite corners with no size delta stretch the layer over its whole parent, so
    // the button's anchor is the canvas corner.
    layer->rectTransform()->SetAnchorMin({0, 0});
    layer->rectTransform()->SetAnchorMax({1, 1});
    layer->rectTransform()->SetSizeDelta({0, 0});
    GameObject* b =
        GameObject::Create(GameObject::Desc{.name = "Button", .parent = layer, .rect = true});
    r.button = b->rectTransform();
    r.button->SetAnchorMin({1, 1});
    r.button->SetAnchorMax({1, 1});
    // With anchor and pivot both at the top right, the offset of -40 places the button's own
    // corner. Its centre is then 40 + 200 / 2 = 140 from the right edge and 40 + 100 / 2 = 90 from
    // the top.
    r.button->SetPivot({1, 1});
    r.button->SetAnchoredPosition({-40, -40});
    r.button->SetSizeDelta({200, 100});
    // The mode, camera and layout were set after the canvas was added, so they are applied here
    // before anyone reads the scale.
    r.canvas->Refresh();
    return r;
}

}  // namespace

TEST(Space, WorldCameraMapsItsViewOntoTheScreenAtTwoAspects) {
    for (auto [w, h] : {std::pair{1080, 2340}, std::pair{1440, 1920}}) {
        ScreenSize screen(w, h);
        Runtime rt;
        Rig r = MakeRig(Canvas::RenderMode::Overlay);
        EXPECT_EQ(Camera::main(), r.world);
        // The view reaches 5 units up from the centre and 5 * w / h sideways. At 1440 x 1920 that
        // is 3.75, so the top-right corner of the screen is world point (4.75, 7).
        float halfW = 5.0f * w / h;
        ExpectNear(r.world->WorldToScreenPoint({1, 2, 0}).xy(), {w / 2.0f, h / 2.0f}, "centre");
        ExpectNear(r.world->WorldToScreenPoint({1 + halfW, 7, 0}).xy(), {float(w), float(h)},
                   "top-right corner");
        Vector3 back = r.world->ScreenToWorldPoint({123, 456, 10});
        ExpectNear(r.world->WorldToScreenPoint(back).xy(), {123, 456}, "round trip");
        EXPECT_NEAR(back.z, 0, 1e-5) << "z is the distance in front of the camera";
    }
}

TEST(Space, CanvasScalesWithTheScreenWidthAndConvertsScreenPointsToRects) {
    struct Case {
        int w, h;
        float scale;
        Vector2 canvas;
    };
    // The scale is the width over 1080, and the canvas height is the screen height divided by it.
    // For 1440 x 1920 the scale is 1.333 and the canvas 1080 x 1440.
    for (const Case& c : {Case{1080, 2340, 1.0f, {1080, 2340}}, Case{540, 1170, 0.5f, {1080, 2340}},
                          Case{1440, 1920, 1440 / 1080.0f, {1080, 1440}}}) {
        for (auto mode : {Canvas::RenderMode::Overlay, Canvas::RenderMode::CameraSpace}) {
            ScreenSize screen(c.w, c.h);
            Runtime rt;
            Rig r = MakeRig(mode);
            const Camera* cam = r.canvas->camera();
            EXPECT_NEAR(r.canvas->scaleFactor, c.scale, 1e-4);
            ExpectNear(r.canvas->gameObject().rectTransform()->size(), c.canvas, "canvas size");

            // The button's centre, 140 x 90 canvas units in from the top-right corner.
            Vector2 centre = RectTransformUtility::WorldToScreenPoint(cam, r.button->WorldCenter());
            // At 540 x 1170 the scale of 0.5 turns the 140 and 90 into 70 and 45 pixels, which
            // puts the centre at (470, 1125).
            ExpectNear(centre, {c.w - 140 * c.scale, c.h - 90 * c.scale},
                       "button centre on screen");
            Vector2 local;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r.button, centre,
                                                                                 cam, local));
            ExpectNear(local, r.button->rect().center(), "back to the button's local centre");
            EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r.button, centre, cam));
            EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
                *r.button, {c.w / 2.0f, c.h / 2.0f}, cam));

            // A yard point through the world camera onto the canvas root.
            Vector2 screenPt = r.world->WorldToScreenPoint({1, 2, 0}).xy();
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *r.canvas->gameObject().rectTransform(), screenPt, cam, local));
            ExpectNear(local, {0, 0}, "world camera centre is the canvas centre");
        }
    }
}
