// The canvas scaler's Expand rule and its column on wide screens, seen
// through ScreenRect, and the safe-area fitter keeping a panel off the insets.

#include <optional>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScreenRect.h"

using namespace Engine;

namespace {

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

struct ScreenSize {
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    ~ScreenSize() {
        Screen::SetSize(1080, 2340);
        Screen::SetSafeAreaInsets({});
    }
};

struct Rig {
    Canvas* canvas;
    RectTransform* button;  // 200 x 100, top-right corner inset by 40
};

Rig MakeRig(Canvas::RenderMode mode) {
    Rig r{};
    GameObject* uiCam = GameObject::Create("UI Camera");
    uiCam->transform().SetPosition({100, 0, -10});
    auto* cam = uiCam->AddComponent<Camera>();
    cam->orthographicSize = 10;
    GameObject* root = GameObject::Create(GameObject::Desc{.name = "UI Canvas", .rect = true});
    r.canvas = root->AddComponent<Canvas>();
    r.canvas->renderMode = mode;
    r.canvas->worldCamera = cam;
    r.canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    r.canvas->maxAspect = 0.75f;
    GameObject* b =
        GameObject::Create(GameObject::Desc{.name = "Button", .parent = root, .rect = true});
    r.button = b->rectTransform();
    r.button->SetAnchorMin({1, 1});
    r.button->SetAnchorMax({1, 1});
    r.button->SetPivot({1, 1});
    r.button->SetAnchoredPosition({-40, -40});
    r.button->SetSizeDelta({200, 100});
    r.canvas->Refresh();
    return r;
}

}  // namespace

// The game's rule: Expand against 1080 x 1920 matches width on portrait
// phones and height on wider screens; beyond maxAspect the canvas is a
// centred column, and ScreenRect finds its elements there on the screen.
TEST(Space, ExpandCanvasKeepsTheReferenceInsideAndCentresAColumnBeyondMaxAspect) {
    struct Case {
        int w, h;
        float scale;
        Vector2 canvas;
        float columnX;  // left edge of the area on the screen
    };
    for (const Case& c :
         {Case{1080, 2340, 1.0f, {1080, 2340}, 0}, Case{1080, 1920, 1.0f, {1080, 1920}, 0},
          Case{1200, 1600, 1600 / 1920.0f, {1440, 1920}, 0},
          Case{1920, 1080, 1080 / 1920.0f, {1440, 1920}, 555}}) {
        for (auto mode : {Canvas::RenderMode::Overlay, Canvas::RenderMode::CameraSpace}) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
            ScreenSize screen(c.w, c.h);
            Runtime rt;
            Rig r = MakeRig(mode);
            EXPECT_NEAR(r.canvas->scaleFactor, c.scale, 1e-4);
            ExpectNear(r.canvas->gameObject().rectTransform()->size(), c.canvas, "canvas size");
            EXPECT_NEAR(r.canvas->area().x, c.columnX, 0.5f);
            // The button (200 x 100, 40 in from the top-right corner) on the screen.
            std::optional<Rect> b = ScreenRect::OfRect(*r.button);
            ASSERT_TRUE(b.has_value());
            const float right = c.columnX + r.canvas->area().width;
            EXPECT_NEAR(b->x + b->width, right - 40 * c.scale, 0.05f);
            EXPECT_NEAR(b->y + b->height, c.h - 40 * c.scale, 0.05f);
            EXPECT_NEAR(b->width, 200 * c.scale, 0.05f);
        }
    }
}

// A safe-area fitter keeps its rect off the insets, within the canvas's column.
TEST(Space, SafeAreaFitterFollowsTheInsetsAndTheColumn) {
    ScreenSize screen(1080, 2340);
    Runtime rt;
    Rig r = MakeRig(Canvas::RenderMode::Overlay);
    GameObject* panel = &r.button->gameObject();
    RectTransform* rect = panel->rectTransform();
    rect->SetAnchoredPosition({0, 0});
    auto* fitter = panel->AddComponent<SafeAreaFitter>();
    Screen::SetSafeAreaInsets({.top = 120, .right = 0, .bottom = 60, .left = 30});
    fitter->Fit();
    std::optional<Rect> b = ScreenRect::OfRect(*rect);
    ASSERT_TRUE(b.has_value());
    EXPECT_NEAR(b->x, 30, 0.05f);
    EXPECT_NEAR(b->y, 60, 0.05f);
    EXPECT_NEAR(b->width, 1050, 0.05f);
    EXPECT_NEAR(b->height, 2340 - 180, 0.05f);
    // Insets larger than the screen leave a sliver, never a negative rect.
    Screen::SetSafeAreaInsets({.top = 5000, .right = 5000});
    EXPECT_GE(Screen::safeArea().width, 1);
    EXPECT_GE(Screen::safeArea().height, 1);
}
