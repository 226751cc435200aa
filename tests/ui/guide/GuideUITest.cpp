// The guide panel over the shipped template with steps of its own: a button
// step's working copy (with what is drawn over the button) and its end, the dialog mirrored for
// targets on the left half, missing rows and targets logged and skipped, the temp canvas and the
// finger while the panel lives.

#include <gtest/gtest.h>

#include "engine/figure/Figure.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/IButtonClickHandler.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "tables/GuideTableDataItem.h"
#include "ui/GamePanelWorld.h"
#include "ui/guide/GuideUI.h"

using Nimbra::GuideTableDataItem;
using Nimbra::GuideUI;
using Nimbra::UIManager;
using Nimbra::UINameCode;
using NimbraTest::GamePanelWorld;

namespace {

// This canvas is inactive when no guide is showing, so its flag is read through FindAny, which
// also reaches inactive objects.
constexpr const char* kTemp = "UIRoot/Temp Canvas";
constexpr const char* kTargets = "UIRoot/UI Canvas/1/Targets";

// The panel the target buttons belong to: counts the clicks they pass on.
class TargetPanel : public Engine::Component, public Engine::IButtonClickHandler {
public:
    // Keeps the arguments in order of arrival. The tests compare the whole list, so a press that
    // arrives twice or from the wrong button fails just as a missing one does.
    void OnButtonClickEvent(int arg) override { clicks.push_back(arg); }
    std::vector<int> clicks;
};

// Builds one step of a guide. Words carries the id, so reading "words 1" on screen tells which row
// is showing. A next of 0 makes the step the last one, and t2 matters only to steps with two
// targets.
GuideTableDataItem Row(int id, int next, int type, std::string t1, std::string t2 = "") {
    GuideTableDataItem row;
    row.Id = id;
    row.NextId = next;
    row.TargetType = type;
    row.Target1 = std::move(t1);
    row.Target2 = std::move(t2);
    row.Words = "words " + std::to_string(id);
    return row;
}

// gtest builds a new fixture for each test, so each test starts with its own world and its own set
// of targets. Cases looped inside one test share them, which is why those loops destroy the panel
// themselves before the next case.
class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The template names this component by a string, so the type has to be registered before
        // Instantiate builds the objects below.
        Engine::ComponentRegistry::Register<TargetPanel>("TargetPanel");
        // Buttons left of the centre, at the centre and right of it, with a
        // price text the game changes after they are made.
        const Engine::Template tpl("test/Targets", nlohmann::json::parse(R"({
            "name": "Targets",
            "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "TargetPanel" } ],
            "children": [
              { "name": "Left", "rect": { "anchoredPosition": [-300, -500], "sizeDelta": [200, 120] },
                "components": [ { "type": "Image" }, { "type": "Button", "id": 7, "target": "" } ],
                "children": [ { "name": "Price", "rect": {}, "components": [ { "type": "Text", "text": "0" } ] } ] },
              { "name": "Middle", "rect": { "anchoredPosition": [0, -500], "sizeDelta": [200, 120] },
                "components": [ { "type": "Image" }, { "type": "Button", "id": 8, "target": "" } ] },
              { "name": "Right", "rect": { "anchoredPosition": [300, -500], "sizeDelta": [200, 120] },
                "components": [ { "type": "Image" }, { "type": "Button", "id": 9, "target": "" } ] },
              { "name": "Hidden", "active": false, "rect": { "sizeDelta": [200, 120] },
                "components": [ { "type": "Image" }, { "type": "Button", "id": 10, "target": "" } ] },
              { "name": "LeftIcon", "rect": { "anchoredPosition": [-340, -440], "sizeDelta": [90, 100] },
                "components": [ { "type": "Image" } ] },
              { "name": "FarIcon", "rect": { "anchoredPosition": [0, 200], "sizeDelta": [90, 100] },
                "components": [ { "type": "Image" } ] }
            ] })"));
        // The layer looked up next lies under this root, so the root is asked for first. A failed
        // ASSERT in SetUp also keeps the test body from running on null pointers.
        ASSERT_NE(UIManager::UIRoot(), nullptr);
        Engine::GameObject* layer = Engine::GameObject::Find("UIRoot/UI Canvas/1");
        ASSERT_NE(layer, nullptr);
        targets = Engine::Instantiate(tpl, layer);
        ASSERT_NE(targets, nullptr);
        // The template says "0" and the live button now says "112". A copy built from the template
        // instead of the live button would show "0" and fail the first test.
        Engine::GameObject::Find(std::string(kTargets) + "/Left/Price")
            ->GetComponent<Engine::Text>()
            ->SetText("112");
    }

    // Puts the rows in the table cache, so it has to run before OpenGuide. The loops call it again
    // with the same ids and rely on the new rows taking the place of the old ones.
    void Steps(std::vector<GuideTableDataItem> rows) {
        Nimbra::TableManager::CacheTable<GuideTableDataItem>(std::move(rows));
    }
    // The checks read the panel after three frames and not straight after the call, so opening and
    // showing the first step may spread over those frames.
    void OpenGuide(int id) {
        GuideUI::Open(id);
        world.Frames(3);
    }
    // Null when the panel is not open. The tests use that as their sign that the guide has ended.
    GuideUI* Guide() { return dynamic_cast<GuideUI*>(UIManager::GetUI(UINameCode::GuideUI)); }
    bool TempCanvasActive() { return Engine::GameObject::FindAny(kTemp)->activeSelf(); }
    // 1 is the normal dialog and -1 the mirrored one. The path is followed without a null check,
    // so call this only while the guide is open.
    float DialogBgScaleX() {
        return Engine::GameObject::FindAny("UIRoot/UI Canvas/2/GuideUI/Dialog/Bg")
            ->transform()
            .localScale()
            .x;
    }

    GamePanelWorld world;
    Engine::GameObject* targets = nullptr;
};

}  // namespace

// Walks a chain of two rows: 1 points to 2, and 2 has a next of 0. Pressing the first copy must
// move the guide on, and pressing the second must end it and clear up the temp canvas.
TEST_F(GuideTest, AButtonStepShowsAWorkingCopyAndTheLastStepClosesAfterItsPress) {
    Steps({Row(1, 2, GuideUI::kTargetButton, std::string(kTargets) + "/Left"),
           Row(2, 0, GuideUI::kTargetButton, std::string(kTargets) + "/Right")});
    OpenGuide(1);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_TRUE(TempCanvasActive());
    // The copy keeps the name of its button and sits under GuideClone, so the copy for step 2 is
    // found at GuideClone/Right.
    const std::string copy = std::string(kTemp) + "/GuideClone/Left";
    ASSERT_NE(Engine::GameObject::Find(copy), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(copy + "/Price")->GetComponent<Engine::Text>()->text(),
              "112")
        << "the copy shows what the live button shows";
    // These are world positions, so they can be compared although the copy and the button have
    // different parents.
    EXPECT_EQ(Engine::GameObject::Find(copy)->transform().position(),
              Engine::GameObject::Find(std::string(kTargets) + "/Left")->transform().position());
    // What the panel draws over the button comes along, where it stands; nothing else does.
    Engine::GameObject* icon = Engine::GameObject::Find(copy + "/LeftIcon");
    // LeftIcon is a sibling of the button, not its child, and comes later in the list, so it is
    // drawn on top. With centred pivots the button covers x -400 to -200 and y -560 to -440, and
    // the icon x -385 to -295 and y -490 to -390, so they overlap. FarIcon, at y 200, touches
    // nothing.
    ASSERT_NE(icon, nullptr) << "the copy shows the whole button";
    EXPECT_EQ(
        icon->transform().position(),
        Engine::GameObject::Find(std::string(kTargets) + "/LeftIcon")->transform().position());
    EXPECT_EQ(Engine::GameObject::Find(copy + "/FarIcon"), nullptr);
    Engine::GameObject* finger = Engine::GameObject::Find(std::string(kTemp) + "/GuideFinger");
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->GetComponent<Engine::Figure>()->GetCurrent(0)->animation, "click");
    EXPECT_EQ(Engine::GameObject::Find("UIRoot/UI Canvas/2/GuideUI/Dialog/Words")
                  ->GetComponent<Engine::Text>()
                  ->text(),
              "words 1");

    ASSERT_TRUE(world.Click(copy));
    // The copy lives under the temp canvas, outside Targets, yet its click has to reach the panel
    // the original belongs to. 7 is the id of the Left button.
    EXPECT_EQ(targets->GetComponent<TargetPanel>()->clicks, std::vector<int>{7})
        << "the copy does what the button does";
    world.Frames(3);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Guide()->td()->Id, 2);
    EXPECT_EQ(Engine::GameObject::Find(copy), nullptr);
    EXPECT_NE(Engine::GameObject::Find(std::string(kTemp) + "/GuideClone/Right"), nullptr);

    ASSERT_TRUE(world.Click(std::string(kTemp) + "/GuideClone/Right"));
    world.Frames(3);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_FALSE(TempCanvasActive());
    // FindAny would still return a hidden object, so null means that the finger and the copies are
    // gone from the canvas, not just switched off.
    EXPECT_EQ(Engine::GameObject::FindAny(std::string(kTemp) + "/GuideFinger"), nullptr);
    EXPECT_EQ(Engine::GameObject::FindAny(std::string(kTemp) + "/GuideClone"), nullptr);
    EXPECT_EQ(targets->GetComponent<TargetPanel>()->clicks, (std::vector<int>{7, 9}));
}

// The buttons stand at x -300, 0 and 300. The middle one is the boundary case: a target exactly at
// the centre keeps the dialog unmirrored.
TEST_F(GuideTest, TheDialogIsMirroredForATargetLeftOfTheCentreOnly) {
    struct Case {
        const char* button;
        float scaleX;
    };
    for (const Case& c : {Case{"Left", -1}, Case{"Middle", 1}, Case{"Right", 1}}) {
        SCOPED_TRACE(c.button);
        Steps({Row(1, 0, GuideUI::kTargetButton, std::string(kTargets) + "/" + c.button)});
        OpenGuide(1);
        ASSERT_NE(Guide(), nullptr);
        EXPECT_EQ(DialogBgScaleX(), c.scaleX);
        // Each case opens id 1 again, so the panel of this case has to be gone first. The two
        // frames let the removal finish.
        UIManager::DestroyUI(UINameCode::GuideUI);
        world.Frames(2);
    }
}

// In each case row 1 cannot be shown and row 2 can. The guide must log the reason, skip row 1
// without a press and end up on row 2.
TEST_F(GuideTest, AStepThatCannotBeShownIsLoggedAndTheGuideMovesOn) {
    struct Case {
        const char* name;
        GuideTableDataItem first;
        const char* log;
    };
    // A real object, used as the first target of the last case. The first lookup then succeeds and
    // the failure comes from the second target alone.
    const std::string left = std::string(kTargets) + "/Left";
    // The messages are looked up as written, punctuation included: the one for the second cat has
    // a comma where the others have a semicolon.
    const Case cases[] = {
        {"missing button", Row(1, 2, GuideUI::kTargetButton, "Nowhere/Button"),
         "[KQ]GuideUI: targetButtonGO is null; path=Nowhere/Button"},
        {"inactive button", Row(1, 2, GuideUI::kTargetButton, std::string(kTargets) + "/Hidden"),
         "[KQ]GuideUI: targetButtonGO is inactive; path=UIRoot/UI Canvas/1/Targets/Hidden"},
        {"missing first cat", Row(1, 2, GuideUI::kTargetCats, "Yard/1-1", left),
         "[KQ]GuideUI: targetCat1GO is null; path=Yard/1-1"},
        {"missing second cat", Row(1, 2, GuideUI::kTargetCats, left, "Yard/2-1"),
         "[KQ]GuideUI: targetCat2GO is null, path=Yard/2-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steps({c.first, Row(2, 0, GuideUI::kTargetButton, std::string(kTargets) + "/Right")});
        // Created before the guide opens, so nothing logged on opening is missed, and anew for
        // each case, so a message from an earlier case cannot satisfy this one.
        NimbraTest::LogCapture capture;
        OpenGuide(1);
        world.Frames(70);  // longer than the wait for a late target
        EXPECT_TRUE(capture.Has(c.log));
        ASSERT_NE(Guide(), nullptr);
        EXPECT_EQ(Guide()->td()->Id, 2) << "the next step shows";
        // In the last case the first target was found before the step was given up. Null here
        // shows that it is not carried over into step 2.
        EXPECT_EQ(Guide()->targetCat1GO(), nullptr);
        EXPECT_NE(Engine::GameObject::Find(std::string(kTemp) + "/GuideClone/Right"), nullptr);
        UIManager::DestroyUI(UINameCode::GuideUI);
        world.Frames(2);
    }
}

// The table holds only row 1, and the guide is opened directly at 5. A missing row gets no waiting
// time: only the three frames of OpenGuide pass before the panel must be closed.
TEST_F(GuideTest, WithoutItsRowTheGuideClosesInsteadOfWaiting) {
    Steps({Row(1, 5, GuideUI::kTargetButton, std::string(kTargets) + "/Left")});
    NimbraTest::LogCapture capture;
    OpenGuide(5);
    EXPECT_TRUE(capture.Has("[KQ]GuideUI: guide td is null; id=5"));
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_FALSE(TempCanvasActive());
}

// Type 0 with an empty path leaves no button to copy, so the tap goes to the mask instead. The row
// has a next of 0, so that one tap also ends the guide.
TEST_F(GuideTest, AWordsOnlyStepMovesOnAtATapOnTheDarkening) {
    Steps({Row(1, 0, 0, "")});
    OpenGuide(1);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("UIRoot/UI Canvas/2/GuideUI/Dialog/Words")
                  ->GetComponent<Engine::Text>()
                  ->text(),
              "words 1");
    ASSERT_TRUE(world.Click("UIRoot/UI Canvas/2/GuideUI/Mask"));
    world.Frames(3);
    EXPECT_EQ(Guide(), nullptr);
}
