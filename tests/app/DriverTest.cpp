// The driver's scripted taps reach UI buttons through the input state, as a
// player's would: press over the button, release over it, one click.

#include "app/Driver.h"

#include <gtest/gtest.h>

#include "app/DumpSections.h"
#include "app/PageQueries.h"
#include "app/Script.h"
#include "engine/input/Input.h"
#include "engine/input/PointerOverUI.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/space/Screen.h"
#include "engine/ui/ExtComponents.h"
#include "engine/ui/IButtonClickHandler.h"
#include "support/LogCapture.h"

namespace {

using namespace Engine;

// Sits on UIRoot and records the click ids in order, so a test sees a doubled or missing click as
// well as a wrong id. The flag is set on a frame where the button is down over the UI and then
// stays set, which lets a test read it after the run.
class ClickLog : public Component, public IButtonClickHandler {
public:
    std::vector<int> ids;
    bool overUIWhilePressed = false;
    void OnButtonClickEvent(int id) override { ids.push_back(id); }

protected:
    void Update() override {
        if (Input::GetMouseButton(0) && IsPointerOverUI()) overUIWhilePressed = true;
    }
};

// Walks right every frame; notes where it was when the pointer let go.
class Walker : public Component {
public:
    std::optional<Vector2> atRelease;

protected:
    // The position is noted before this frame's step. Taken after it, the point would lie one step
    // of 10 further right than the place the driver aimed at, and the drag test compares the two
    // exactly.
    void Update() override {
        if (Input::GetMouseButtonUp(0))
            atRelease = Nimbra::App::Driver::ScreenPointOf(gameObject());
        RectTransform* rt = gameObject().rectTransform();
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{10, 0});
    }
};

// Buy carries the Button with id 7. Far Away has a picture but no button, which makes it a place
// to let go without a click, and Walker is a moving drop target. The tests rely on these numbers,
// such as Buy's anchored x of 200 and the two children of UIRoot.
const char* kPanel = R"({
  "name": "UIRoot",
  "components": [ { "type": "ClickLog" } ],
  "children": [
    { "name": "UI Camera", "transform": { "position": [0, 0, -10] },
      "components": [ { "type": "Camera", "orthographicSize": 10 } ] },
    { "name": "UI Canvas", "rect": {},
      "components": [ { "type": "Canvas", "renderMode": "CameraSpace", "worldCamera": "UI Camera" } ],
      "children": [
        { "name": "Buy", "rect": { "anchoredPosition": [200, -300], "sizeDelta": [240, 120] },
          "components": [ { "type": "Image" }, { "type": "Button", "id": 7, "target": "" } ] },
        { "name": "Far Away", "rect": { "anchoredPosition": [-300, 400], "sizeDelta": [100, 100] },
          "components": [ { "type": "Image", "color": "#336699" } ] },
        { "name": "Walker", "rect": { "anchoredPosition": [-300, -400], "sizeDelta": [100, 100] },
          "components": [ { "type": "Walker" } ] }
      ] }
  ]
})";

class DriverTest : public ::testing::Test {
protected:
    // The component types must be registered before Instantiate, because the template refers to
    // them by their type names.
    void SetUp() override {
        RegisterEngineExtComponents();
        ComponentRegistry::Register<ClickLog>("ClickLog");
        ComponentRegistry::Register<Walker>("Walker");
        Template tpl("Test/UIRoot", nlohmann::json::parse(kPanel));
        root = Instantiate(tpl);
        ASSERT_NE(root, nullptr);
        log = root->GetComponent<ClickLog>();
    }

    // Builds a new Driver on the fixture's one Runtime, so a second Run in the same test meets the
    // scene as the first one left it. A script that does not parse is reported as a failure here,
    // but the run still goes on.
    Nimbra::App::DriverResult Run(const std::string& text) {
        auto script = Nimbra::App::ParseScript(text);
        EXPECT_TRUE(script.ok()) << script.error;
        Nimbra::App::DriverConfig config;
        config.script = script.commands;
        config.hasScript = true;
        Nimbra::App::Driver driver(rt, config);
        return driver.Run();
    }

    Runtime rt;
    // Kept as a member so the connections last for the whole test; the state: line and StateText
    // read dump sections. Declared after rt, it is destroyed before rt.
    std::vector<ScopedConnection> dump = Nimbra::App::AddDumpSections();
    GameObject* root = nullptr;
    ClickLog* log = nullptr;
};

// The two frames lines account for 1 + 2 = 3 of the 5 frames, which leaves two for the tap. The
// exact list {7} also rules out a second click from the same tap.
TEST_F(DriverTest, AScriptedTapClicksTheButtonItAimsAt) {
    Nimbra::App::DriverResult result = Run("frames 1\ntap UIRoot/UI Canvas/Buy\nframes 2\n");

    EXPECT_EQ(result.failedCommands, 0);
    EXPECT_EQ(result.frames, 5);
    EXPECT_EQ(log->ids, (std::vector<int>{7}));
    EXPECT_TRUE(log->overUIWhilePressed);
}

// Holding for five frames before letting go still makes a single click. The second press moves to
// Far Away before its release, so the list stays at one id while the press count reaches 2.
TEST_F(DriverTest, PressAndReleaseClickOnlyWhereTheyBothLand) {
    auto held =
        Run("press UIRoot/UI Canvas/Buy\nframes 5\nrelease\n"
            "press UIRoot/UI Canvas/Buy\nmove UIRoot/UI Canvas/Far Away\nrelease\n");
    EXPECT_EQ(held.failedCommands, 0);
    EXPECT_EQ(log->ids, (std::vector<int>{7}));  // the second press let go elsewhere
    EXPECT_EQ(Input::pressCount(), 2);
    EXPECT_EQ(Input::lastReleasePosition(), *Nimbra::App::Driver::ScreenPointOf(
                                                *GameObject::FindAny("UIRoot/UI Canvas/Far Away")));
}

// Release and move fail because nothing is held yet. The first press then succeeds, the tap and
// the second press fail because the pointer is already down, and the last release succeeds: four
// failures, one press, one release. A failed line does not stop the script.
TEST_F(DriverTest, PointerLinesOutOfOrderFailWithoutTouchingInput) {
    auto result =
        Run("release\nmove UIRoot/UI Canvas/Buy\npress UIRoot/UI Canvas/Buy\n"
            "tap UIRoot/UI Canvas/Buy\npress UIRoot/UI Canvas/Buy\nrelease\n");
    EXPECT_EQ(result.failedCommands, 4);  // release, move, tap and the second press
    EXPECT_EQ(Input::pressCount(), 1);
    EXPECT_EQ(Input::releaseCount(), 1);
}

// The start point is taken before the run. Since the walker moves right in each Update, a release
// aimed at its old place would not match atRelease; the last check proves that it had really moved
// by then.
TEST_F(DriverTest, ADragLetsGoOnTheTargetWhereItHasWalkedTo) {
    GameObject* walker = GameObject::FindAny("UIRoot/UI Canvas/Walker");
    const Vector2 start = *Nimbra::App::Driver::ScreenPointOf(*walker);
    auto result = Run("drag UIRoot/UI Canvas/Buy -> UIRoot/UI Canvas/Walker\n");
    EXPECT_EQ(result.failedCommands, 0);
    auto* w = walker->GetComponent<Walker>();
    ASSERT_TRUE(w->atRelease.has_value());
    EXPECT_EQ(Input::lastReleasePosition(), *w->atRelease);
    EXPECT_GT(w->atRelease->x, start.x);
}

// A field can be named bare or with its component, as in color and Image.color, and the colour
// matches with or without its alpha digits. A missing object can still be asked whether it exists,
// while asking for its active field fails the line.
TEST_F(DriverTest, ExpectLinesReadWhatTheDumpShowsAndAWrongOneFails) {
    auto passing =
        Run("expect UIRoot/UI Canvas/Buy Button.interactable true\n"
            "expect UIRoot/UI Canvas/Buy anchoredX 200\n"
            "expect UIRoot/UI Canvas/Far Away color #336699\n"
            "expect UIRoot/UI Canvas/Far Away Image.color #336699ff\n"
            "expect UIRoot/UI Canvas/Far Away fill 1\n"
            "expect UIRoot/UI Canvas/Nothing exists false\n"
            "expect UIRoot childCount 2\n"
            "expect state:/input/presses 0\n");
    EXPECT_EQ(passing.failedCommands, 0);

    NimbraTest::LogCapture capture;
    auto failing =
        Run("frames 1\n"
            "expect UIRoot/UI Canvas/Buy anchoredX 201\n"
            "expect UIRoot/UI Canvas/Far Away text hello\n"
            "expect UIRoot/UI Canvas/Nothing active true\n"
            "expect state:/no/such 1\n");
    EXPECT_EQ(failing.failedCommands, 4);
    EXPECT_TRUE(capture.Has(
        "[KQ]Driver: script line 2 failed; expect UIRoot/UI Canvas/Buy anchoredX: is '200', "
        "expected '201'"));
    EXPECT_TRUE(
        capture.Has("[KQ]Driver: script line 3 failed; expect UIRoot/UI Canvas/Far Away "
                    "text: the object has no component with 'text'"));
}

// The page's queries answer what the driver itself would aim at and dump.
TEST_F(DriverTest, PageQueriesGiveTheDriversAimAndTheDumpAsText) {
    GameObject* buy = GameObject::FindAny("UIRoot/UI Canvas/Buy");
    ASSERT_NE(buy, nullptr);
    const auto aim = Nimbra::App::Driver::ScreenPointOf(*buy);
    ASSERT_TRUE(aim);
    auto point =
        nlohmann::json::parse(Nimbra::App::PageQueries::ScreenPointText("UIRoot/UI Canvas/Buy"));
    EXPECT_FLOAT_EQ(point["x"].get<float>(), aim->x);
    EXPECT_FLOAT_EQ(point["y"].get<float>(), aim->y);
    EXPECT_EQ(point["w"], Screen::width);
    EXPECT_EQ(point["h"], Screen::height);
    EXPECT_EQ(point["active"], true);

    // Being inactive shows in the "active" field and does not make the answer null. The text
    // "null" is the reply when the path leads to no object, so a caller can parse the reply as
    // JSON in both cases.
    GameObject::FindAny("UIRoot/UI Canvas/Far Away")->SetActive(false);
    point = nlohmann::json::parse(
        Nimbra::App::PageQueries::ScreenPointText("UIRoot/UI Canvas/Far Away"));
    EXPECT_EQ(point["active"], false) << "an inactive object still has a place";
    EXPECT_EQ(Nimbra::App::PageQueries::ScreenPointText("UIRoot/UI Canvas/Nothing"), "null");
    EXPECT_EQ(Nimbra::App::PageQueries::ScreenPointText(""), "null");

    auto state = nlohmann::json::parse(Nimbra::App::PageQueries::StateText());
    for (const char* section : {"time", "scene", "objects", "host"})
        EXPECT_TRUE(state.contains(section)) << section;
}

}  // namespace
