// The UI model headless: buttons bound in templates and clicked by scripted
// input, the hit test behind IsPointerOverUI, text measure with inline
// sprites, plates fitting their text, sliders and transparency groups.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/PointerOverUI.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExtComponents.h"
#include "engine/ui/IButtonClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycast.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Engine;
using nlohmann::json;

namespace {

// Keeps the ids in the order they arrive, so a test can check both which button fired and how many
// times. It is registered by name in SetUp so that a JSON template can put it on a panel.
class ClickRecorder : public Component, public IButtonClickHandler {
public:
    std::vector<int> clicks;
    void OnButtonClickEvent(int id) override { clicks.push_back(id); }
};

class UITest : public ::testing::Test {
protected:
    // The asset root is set again for each test because
    // MissingFontFallsBackToFixedAdvanceWithALogLine points it at a temporary folder; without
    // this, later tests in the same process would measure text without their fonts.
    void SetUp() override {
        Resources::SetRoot(NIMBRA_ASSETS_DIR);
        RegisterEngineExtComponents();
        // Must come before a template that names "ClickRecorder" is instantiated; TearDown takes
        // the name out again, so each test registers it afresh.
        ComponentRegistry::Register<ClickRecorder>("ClickRecorder");
        // Input is reached through static calls and outlives the fixture, so a queued event or a
        // pointer still held down would otherwise leak into the next test.
        Input::Reset();
    }
    void TearDown() override {
        ComponentRegistry::Unregister("ClickRecorder");
        Input::Reset();
    }

    // Passes no camera, which suits the overlay canvas of kPanel. The test with camera-space
    // canvases works from the middle of the screen instead.
    static Vector2 ScreenCenter(const GameObject& o) {
        return RectTransformUtility::WorldToScreenPoint(nullptr, o.rectTransform()->WorldCenter());
    }
    // Queues the press and the release before a single step, so both are handled in one frame and
    // must still count as a click.
    void Tap(Vector2 p) {
        Input::QueuePointerDown(p);
        Input::QueuePointerUp(p);
        rt.Step(1 / 60.0);
    }

    // Built with the fixture, before SetUp runs, and destroyed after TearDown, so every test has
    // its own runtime.
    Runtime rt;
};

// A panel on an overlay canvas: a button (id 7) bound to the panel's handler,
// over a full-screen backdrop that is not a raycast target.
const json kPanel = json::parse(R"({
  "name": "Panel",
  "rect": {},
  "components": [ { "type": "Canvas", "renderMode": "Overlay" }, { "type": "ClickRecorder" } ],
  "children": [
    { "name": "Backdrop", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [ { "type": "Image", "raycastTarget": false } ] },
    { "name": "BuyButton", "rect": { "anchoredPosition": [0, -300], "sizeDelta": [300, 120] },
      "components": [ { "type": "Image", "color": "#FFCC00" },
                      { "type": "Button", "id": 7, "target": "." } ],
      "children": [ { "name": "Label", "rect": { "sizeDelta": [200, 60] },
                      "components": [ { "type": "Text", "text": "Buy" } ] } ] }
  ]
})");

}  // namespace

TEST_F(UITest, TemplateButtonTapCallsItsTargetAndPressOverItIsOverUI) {
    GameObject* panel = Instantiate(Template("Test/Panel", kPanel));
    ASSERT_NE(panel, nullptr);
    auto* recorder = panel->GetComponent<ClickRecorder>();
    GameObject* button = panel->FindChild("BuyButton");
    Vector2 center = ScreenCenter(*button);

    // The press and the release get a step each, so the state between them can be checked: over
    // the UI, but not yet clicked.
    Input::QueuePointerDown(center);
    rt.Step(1 / 60.0);
    EXPECT_TRUE(IsPointerOverUI());
    EXPECT_TRUE(UIRaycast::IsPointerOverUI(0));
    EXPECT_TRUE(recorder->clicks.empty()) << "a press alone does not click";
    Input::QueuePointerUp(center);
    rt.Step(1 / 60.0);
    EXPECT_EQ(recorder->clicks, (std::vector<int>{7}));

    // The button is 120 tall and reaches 60 from its centre, so a point 500 higher misses it and
    // leaves the backdrop alone under the pointer.
    Tap(center + Vector2{0, 500});  // over the backdrop only
    EXPECT_FALSE(IsPointerOverUI()) << "the backdrop is no raycast target";
    EXPECT_EQ(recorder->clicks.size(), 1u);
}

TEST_F(UITest, PressAndReleaseMustBothBeOverTheButton) {
    GameObject* panel = Instantiate(Template("Test/Panel", kPanel));
    ASSERT_NE(panel, nullptr);
    auto* recorder = panel->GetComponent<ClickRecorder>();
    Vector2 center = ScreenCenter(*panel->FindChild("BuyButton"));
    int listened = 0;
    // The signal is a second way to hear a click, beside the handler that gets the id; counting
    // both shows that one tap reaches each exactly once.
    panel->FindChild("BuyButton")->GetComponent<Button>()->onClick.Connect([&] { ++listened; });

    Input::QueuePointerDown(center);
    rt.Step(1 / 60.0);
    // The button is 300 wide, so its edge is 150 from the centre and a release 400 to the side is
    // well outside.
    Input::QueuePointerMove(center + Vector2{400, 0});
    Input::QueuePointerUp(center + Vector2{400, 0});
    rt.Step(1 / 60.0);
    EXPECT_TRUE(recorder->clicks.empty()) << "released elsewhere";

    // The label is 60 tall, so 20 above the centre still lies on it. The hit has to pass up from
    // the child to the button for the click to count.
    Tap(center + Vector2{0, 20});  // on the label, a child of the button
    EXPECT_EQ(recorder->clicks, (std::vector<int>{7}));
    EXPECT_EQ(listened, 1);

    // The group sits on the panel, not on the button, so this also shows that the flag reaches
    // down to children. The count stays at the one click made before.
    panel->AddComponent<CanvasGroup>()->interactable = false;
    Tap(center);
    EXPECT_EQ(recorder->clicks.size(), 1u) << "a non-interactable group blocks clicks";
    // With the panel's graphics out of the hit test and the backdrop no raycast target, nothing is
    // left under the pointer. The press is never released here; TearDown's Input::Reset clears it.
    panel->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    Input::QueuePointerDown(center);
    rt.Step(1 / 60.0);
    EXPECT_FALSE(IsPointerOverUI()) << "a group that does not block raycasts lets presses through";
}

TEST_F(UITest, BadButtonTargetFailsTheTemplateWithItsPath) {
    NimbraTest::LogCapture log;
    json bad = kPanel;
    // Works on a copy, as kPanel is shared by the other tests. The path leads to components[1] of
    // the second child, the Button; Backdrop exists but carries only an Image, so the lookup finds
    // the object and no handler on it.
    bad["children"][1]["components"][1]["target"] = "Backdrop";
    // One bad target makes the whole template yield null, rather than a panel with a button that
    // does nothing.
    EXPECT_EQ(Instantiate(Template("Test/Bad", bad)), nullptr);
    EXPECT_TRUE(log.HasPart("no OnButtonClickEvent handler at path=Backdrop"));
}

TEST_F(UITest, InlineSpriteWidensTheTextAndWrappingAddsLines) {
    GameObject* o = GameObject::Create(GameObject::Desc{.name = "T", .rect = true});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("+100");
    // Read before the text changes, since preferredWidth describes the current text; it is the
    // baseline for both the sprite and the colour tag checks below.
    float plain = text->preferredWidth();
    text->SetText("<sprite=3>+100");
    float withSprite = text->preferredWidth();
    EXPECT_GT(plain, 0);
    EXPECT_NEAR(withSprite - plain, 40, 0.5f)
        << "a square inline sprite is as wide as the font size";
    ASSERT_EQ(text->layout().lines.size(), 1u);
    // The tag opens the text, so it is the first run of the first line and carries the index
    // written in the tag.
    EXPECT_EQ(text->layout().lines[0].runs[0].spriteIndex, 3);

    text->SetText("<color=#FF0000>+100</color>");
    EXPECT_NEAR(text->preferredWidth(), plain, 0.01f) << "style tags take no room";

    text->SetText("猫咪数量达到上限 and more words to wrap");
    float one = text->preferredHeight();
    text->SetWordWrap(true);
    // Two lines of this width hold at most 2 / 2.5 = 80% of the one-line width, so the text needs
    // at least a third line.
    o->rectTransform()->SetSizeDelta({text->preferredWidth() / 2.5f, 50});
    EXPECT_GE(text->layout().lines.size(), 3u);
    EXPECT_GT(text->preferredHeight(), 2 * one);
}

TEST_F(UITest, MissingFontFallsBackToFixedAdvanceWithALogLine) {
    NimbraTest::TempDir dir;
    // The temporary folder holds no fonts, which forces the fallback. The log capture starts
    // before the text is made, so the message cannot be missed.
    Resources::SetRoot(dir.path());
    NimbraTest::LogCapture log;
    GameObject* o = GameObject::Create(GameObject::Desc{.name = "T", .rect = true});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("ab猫");
    // At font size 20 the fallback gives each Latin letter half the size, 10, and the Chinese
    // character the full 20, 40 in all. The line height of 24 is 1.2 times the size.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 10 + 10 + 20);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
    EXPECT_TRUE(log.HasPart("FontMetrics: font not found, using fixed-advance metrics"));
}

TEST_F(UITest, PlateFitsItsTextInTheSameFrame) {
    const json plate = json::parse(R"({
      "name": "Tip", "rect": { "sizeDelta": [10, 10] },
      "components": [ { "type": "Image" }, { "type": "CanvasGroup" },
                      { "type": "HorizontalLayoutGroup", "padding": [30, 30, 12, 12] },
                      { "type": "ContentSizeFitter" } ],
      "children": [ { "name": "Message", "rect": {}, "components": [ { "type": "Text", "fontSize": 36 } ] } ]
    })");
    GameObject* tip = Instantiate(Template("Test/Tip", plate));
    ASSERT_NE(tip, nullptr);
    auto* text = tip->FindChild("Message")->GetComponent<Text>();
    text->SetText("请把需要卖出的猫咪拖到这里~");
    // Lays the plate out at once, with no step of the runtime, so its size can be read in the
    // frame that changed the text.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*tip->rectTransform());
    Vector2 size = tip->rectTransform()->size();
    // The padding lists the horizontal pair first: 30 + 30 = 60 is added to the width and 12 + 12
    // = 24 to the height. The template's 10 x 10 size must be gone.
    EXPECT_NEAR(size.x, text->preferredWidth() + 60, 0.01f);
    EXPECT_NEAR(size.y, text->preferredHeight() + 24, 0.01f);
    Vector2 textSize = tip->FindChild("Message")->rectTransform()->size();
    EXPECT_NEAR(textSize.x, text->preferredWidth(), 0.01f);
    // The text sits inside the padding: its centre is the plate's centre.
    Vector3 c1 = tip->rectTransform()->WorldCenter();
    Vector3 c2 = tip->FindChild("Message")->rectTransform()->WorldCenter();
    // The centres agree only because the padding is equal on opposite sides.
    EXPECT_NEAR(c1.x, c2.x, 0.01f);
    EXPECT_NEAR(c1.y, c2.y, 0.01f);

    // A much shorter text, so the plate has to shrink as well as grow.
    text->SetText("短");
    rt.Step(1 / 60.0);  // and every frame without being asked
    EXPECT_NEAR(tip->rectTransform()->size().x, text->preferredWidth() + 60, 0.01f);
}

TEST_F(UITest, SliderClampsItsValueAndStretchesTheFill) {
    GameObject* bar = GameObject::Create(GameObject::Desc{.name = "Bar", .rect = true});
    GameObject* fill =
        GameObject::Create(GameObject::Desc{.name = "Fill", .parent = bar, .rect = true});
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();
    struct Case {
        float in, want;
    };
    // The last input is NaN. Every ordered comparison with NaN is false, so a plain min/max clamp
    // could let it through to the anchors; it has to end as 0.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.7f, 1}, Case{-0.2f, 0}, Case{0.0f / 0.0f, 0}}) {
        slider->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider->value(), c.want);
        // The fill is stretched through its right anchor, a fraction of the bar's width: 0.25
        // covers a quarter of the bar whatever its size.
        EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, c.want);
    }
}

TEST_F(UITest, TransparencyGroupsMultiplyDownTheTree) {
    GameObject* a = GameObject::Create(GameObject::Desc{.name = "A", .rect = true});
    GameObject* b = GameObject::Create(GameObject::Desc{.name = "B", .parent = a, .rect = true});
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    b->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* img = b->AddComponent<Image>();
    img->color.a = 0.8f;
    // The image's own alpha counts too: 0.8 * 0.5 * 0.5 = 0.2. Once B ignores its parents, A's
    // factor drops out but B's own stays: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.2f);
    b->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.4f);
}

TEST_F(UITest, HitTestFollowsCanvasOrderAndLayersThroughACanvasCamera) {
    const json root = json::parse(R"({
      "name": "Root",
      "children": [
        { "name": "UICamera", "transform": { "position": [100, 0, -10] },
          "components": [ { "type": "Camera", "orthographicSize": 5, "depth": 10 } ] },
        { "name": "UI Canvas", "rect": {},
          "components": [ { "type": "Canvas", "renderMode": "CameraSpace", "worldCamera": "UICamera" } ],
          "children": [
            { "name": "1", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              "components": [ { "type": "Image" } ] },
            { "name": "9", "rect": { "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              "components": [ { "type": "Image" } ] } ] },
        { "name": "Temp Canvas", "rect": {},
          "components": [ { "type": "Canvas", "renderMode": "CameraSpace", "worldCamera": "UICamera",
                            "sortingOrder": 10 } ],
          "children": [ { "name": "Finger", "rect": { "sizeDelta": [100, 100] },
                          "components": [ { "type": "Image" } ] } ] }
      ]
    })");
    GameObject* r = Instantiate(Template("Test/Root", root));
    ASSERT_NE(r, nullptr);
    rt.Step(1 / 60.0);  // canvases placed by their camera
    // Gives an empty string when nothing is hit, so a miss shows up as a failed comparison and not
    // as a null dereference.
    auto hit = [](Vector2 p) -> std::string {
        Graphic* g = UIRaycast::Raycast(p);
        return g ? g->gameObject().name() : "";
    };
    Vector2 middle{Screen::width / 2.0f, Screen::height / 2.0f};
    EXPECT_EQ(hit(middle), "Finger") << "the canvas with the higher order is on top";
    // Three quarters of the way up the screen, past Finger and inside "9", whose anchors span the
    // upper half; a quarter of the way up only "1" remains.
    EXPECT_EQ(hit(middle + Vector2{0, Screen::height / 4.0f}), "9")
        << "a later layer covers an earlier one";
    EXPECT_EQ(hit(middle - Vector2{0, Screen::height / 4.0f}), "1");
    // Switching off the canvas object must take its child out of the hit test. The point is one
    // pixel above the middle because the lower edge of "9" runs exactly through it.
    r->FindChild("Temp Canvas")->SetActive(false);
    EXPECT_EQ(hit(middle + Vector2{0, 1}), "9");
}

TEST_F(UITest, TemplatesChooseTheImageKind) {
    const json plate = json::parse(R"({
      "name": "Plate", "rect": {},
      "children": [
        { "name": "Sliced", "rect": {}, "components": [ { "type": "Image", "imageType": "Sliced" } ] },
        { "name": "Filled", "rect": {},
          "components": [ { "type": "Image", "imageType": "Filled", "fillAmount": 0.5 } ] },
        { "name": "Plain", "rect": {}, "components": [ { "type": "Image" } ] } ]
    })");
    GameObject* o = Instantiate(Template("Test/Plate", plate));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->FindChild("Sliced")->GetComponent<Image>()->type, Image::Type::Sliced);
    EXPECT_EQ(o->FindChild("Filled")->GetComponent<Image>()->type, Image::Type::Filled);
    // No imageType in the template, so this checks the default.
    EXPECT_EQ(o->FindChild("Plain")->GetComponent<Image>()->type, Image::Type::Simple);
}

namespace {

TEST_F(UITest, TheListOfEnabledGraphicsFollowsEveryEnableDisableAndDestroy) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = GameObject::Create(GameObject::Desc{.name = "G", .rect = true});
        o->AddComponent<Image>();
        objects.push_back(o);
    }
    // Removal can reorder the list, so both sides are sorted by address and compared as sets. The
    // list is static, so a graphic left over from an earlier test would fail the comparison as
    // well.
    auto listed = [] {
        std::vector<const Graphic*> all(Graphic::allGraphics().begin(),
                                        Graphic::allGraphics().end());
        std::sort(all.begin(), all.end());
        return all;
    };
    auto expected = [&](std::initializer_list<int> live) {
        std::vector<const Graphic*> all;
        for (int i : live) all.push_back(objects[i]->GetComponent<Image>());
        std::sort(all.begin(), all.end());
        return all;
    };
    objects[0]->SetActive(false);  // the first leaves: the last takes its place
    objects[3]->SetActive(false);
    EXPECT_EQ(listed(), expected({1, 2, 4, 5}));
    objects[5]->SetActive(false);  // the last leaves
    objects[0]->SetActive(true);
    EXPECT_EQ(listed(), expected({0, 1, 2, 4}));
    for (GameObject* o : objects) Destroy(o);
    // The list is checked after a step, which gives the destroyed objects a frame to go.
    rt.Step(1 / 60.0);
    EXPECT_TRUE(Graphic::allGraphics().empty());
}

}  // namespace
