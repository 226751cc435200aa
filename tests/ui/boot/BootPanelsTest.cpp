// The boot flow's panels: the login's start-up from its panel to the home
// screen (text cycle, order of work, one login per process), the greeting
// rule, and the loading page's progress and fake progress.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/object/RectTransform.h"
#include "engine/space/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "time/TimerManager.h"
#include "ui/boot/GlobalClickEffectUI.h"
#include "ui/boot/LoadingPageUI.h"
#include "ui/boot/LoginUI.h"
#include "ui/framework/UIManager.h"
#include "ui/home/HomeTestWorld.h"

using namespace Nimbra;

namespace NimbraTest {
namespace {

using BootPanelsTest = HomeTest;

// Runs the boot panels in a stepped world and reads the outcome from scene objects found by path,
// so the tests depend on the layer numbers and child names in those paths. Panels appear over
// several frames, so a panel test opens one, steps frames or seconds, and only then reads. The
// login test follows one start-up to the home screen and then repeats it to compare the
// process-wide counts. The loading page tests share a small fixture that opens the page and reads
// its text and bar.
int CountLines(LogCapture& log, std::string_view part) {
    int n = 0;
    // An entry counts once, however often the part occurs in it.
    for (const auto& entry : log.sink().Entries())
        if (entry.line.find(part) != std::string::npos) ++n;
    return n;
}

TEST(GreetingTest, TheFirstTwoCatsStillOwnedChooseTheGuideStep) {
    struct Case {
        CatStoData::IntDict pool;
        int guideId;
    };
    // The keys decide, not the values: key 2 gives 2 with or without key 1, key 1 alone gives 1,
    // and a pool with neither gives 0, as does an empty one.
    const Case cases[] = {
        {{{1, 1}, {2, 1}}, 2}, {{{2, 3}}, 2}, {{{1, 1}, {5, 1}}, 1}, {{{3, 1}}, 0}, {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LoginUI::GuideIdForPool(c.pool), c.guideId);
}

TEST_F(BootPanelsTest, TheLoginCyclesItsTextWhileItStartsTheGameThenLeavesTheHomeScreen) {
    LoginUI::Open(false);
    // Half-second frames: every frame the loading text moves on by one.
    std::vector<std::string> texts;
    // The limit of 40 frames ends the loop if the home screen never opens. The text is sampled
    // after each step, and a frame in which the login object is missing adds nothing.
    for (int frame = 0; frame < 40 && !UIManager::IsUIOpen(UINameCode::HomeUI); ++frame) {
        Frames(1, 0.5);
        if (auto* login =
                Engine::GameObject::FindAny("UIRoot/UI Canvas/8/LoginUI/Plate/LoadingText"))
            texts.push_back(login->GetComponent<Engine::Text>()->text());
    }
    // The template's text first, then from no dots to three and again.
    ASSERT_GE(texts.size(), 6u) << "the start-up takes several frames";
    // Sample 0 is the template's text, so sample i + 1 is compared with entry i % 4. At i = 4
    // sample 5 must show entry 0 again, which is why six samples are required above.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(texts[i + 1], LoginUI::kLoadingStrArr[i % 4]) << i;
    // The loop stops as soon as the home screen is open; these frames give the login panel time to
    // go.
    Frames(5);
    EXPECT_TRUE(UIManager::IsUIOpen(UINameCode::HomeUI));
    EXPECT_EQ(UIManager::GetUI(UINameCode::LoginUI), nullptr) << "the login panel is gone";
    EXPECT_TRUE(Cats().IsLoaded());
    EXPECT_TRUE(Fish().IsLoaded());
    EXPECT_EQ(TimerManager::LoginCount(), 1);
    EXPECT_EQ(host->Count(20003), 1);

    // A login panel opened again does not start the game a second time.
    LoginUI::Open(false);
    Frames(5);
    EXPECT_EQ(TimerManager::LoginCount(), 1);
    EXPECT_EQ(host->Count(20003), 1);
    EXPECT_EQ(UIManager::GetUI(UINameCode::LoginUI), nullptr);
}

TEST_F(BootPanelsTest, APressPlaysAClickRingWhereThePlayerTouchesThatFadesAway) {
    UIManager::OpenUI(UINameCode::GlobalClickEffectUI);
    Frames(3);
    auto* rings = Engine::GameObject::FindAny("UIRoot/UI Canvas/9/GlobalClickEffectUI/Rings");
    ASSERT_NE(rings, nullptr);
    auto ActiveRings = [rings] {
        std::vector<Engine::GameObject*> active;
        for (int i = 0; i < rings->childCount(); ++i)
            if (rings->GetChild(i)->activeSelf()) active.push_back(rings->GetChild(i));
        return active;
    };
    EXPECT_TRUE(ActiveRings().empty());
    // A quarter of the width right of the centre, in screen pixels.
    const Engine::Vector2 at{Engine::Screen::width * 0.75f, Engine::Screen::height * 0.5f};
    // Both events are queued before the single frame below, so a tap that starts and ends within
    // one frame must still make exactly one ring.
    Engine::Input::QueuePointerDown(at);
    Engine::Input::QueuePointerUp(at);
    Frames(1);
    auto active = ActiveRings();
    ASSERT_EQ(active.size(), 1u);
    const Engine::Vector2 p = active[0]->rectTransform()->anchoredPosition();
    // The ring's position is in the container's units, not in pixels. A press at 0.75 of the
    // screen width is 0.25 right of the centre, so x is a quarter of the container's width and y
    // is 0.
    const float quarter = rings->rectTransform()->size().x / 4;
    EXPECT_NEAR(p.x, quarter, 2);
    EXPECT_NEAR(p.y, 0, 2);
    EXPECT_FALSE(rings->GetComponentInChildren<Engine::Image>() &&
                 rings->GetComponentInChildren<Engine::Image>()->raycastTarget)
        << "the rings never take a touch";
    Seconds(ClickEffectRings::kDuration + 0.1);
    EXPECT_TRUE(ActiveRings().empty());
}

// Reads the text and the bar from the scene rather than from the page object, so the tests see
// what is displayed. The readers use the found object directly, so the page must have been opened
// first.
class LoadingPageTest : public HomeTest {
protected:
    LoadingPageUI& Page() {
        UIManager::OpenUI(UINameCode::LoadingPageUI);
        Frames(2);
        LoadingPageUI* page = LoadingPageUI::Instance();
        // EXPECT, because gtest's ASSERT macros return without a value and this function returns a
        // reference.
        EXPECT_NE(page, nullptr);
        return *page;
    }
    std::string ProgressText() {
        return Engine::GameObject::FindAny("UIRoot/UI Canvas/7/LoadingPageUI/Bar/ProgressText")
            ->GetComponent<Engine::Text>()
            ->text();
    }
    float Bar() {
        return Engine::GameObject::FindAny("UIRoot/UI Canvas/7/LoadingPageUI/Bar")
            ->GetComponent<Engine::Slider>()
            ->value();
    }
    bool Shown() { return UIManager::IsUIOpen(UINameCode::LoadingPageUI); }
};

TEST_F(LoadingPageTest, ProgressIsClampedAndShownAsAWholePercentage) {
    struct Case {
        float set;
        const char* text;
        float bar;
    };
    // The clamp applies to both outputs, but only the text is cut to whole percents: 0.994 reads
    // 99% while the bar keeps 0.994.
    const Case cases[] = {
        {1.7f, "100%", 1}, {-0.2f, "0%", 0}, {0.5f, "50%", 0.5f}, {0.994f, "99%", 0.994f}};
    LoadingPageUI& page = Page();
    for (const Case& c : cases) {
        page.SetProgress(c.set);
        EXPECT_EQ(ProgressText(), c.text) << c.set;
        EXPECT_FLOAT_EQ(Bar(), c.bar) << c.set;
    }
}

TEST_F(LoadingPageTest, FakeLoadingFillsTheBarInItsTimeAndHidesHideStopsItMidway) {
    Page();
    LoadingPageUI::FakeLoading(0, 1, 3, true);
    Seconds(1.5);
    EXPECT_GT(Bar(), 0.5f);
    EXPECT_LT(Bar(), 1.0f);
    Seconds(1.4);
    // 2.9 of the 3 seconds have passed. A steady fill would stand at about 0.967, so a bar above
    // 0.99 means that the fill runs ahead and slows down towards its end.
    EXPECT_GT(Bar(), 0.99f);
    EXPECT_TRUE(Shown());
    Seconds(0.2);
    EXPECT_FALSE(Shown()) << "the page hides when the bar is full";
    EXPECT_FALSE(LoadingPageUI::IsFakeLoading());

    // The first run hid the page, so it is shown again at 0 before the second one.
    LoadingPageUI::Show(0);
    LoadingPageUI::FakeLoading(0, 1, 3, true);
    Seconds(1);
    LoadingPageUI::Hide();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(LoadingPageUI::IsFakeLoading());
    // Only 2 of the 3 seconds were left at Hide, so a fill still running would have reached its
    // end by now.
    Seconds(3);
    EXPECT_EQ(ProgressText(), "0%") << "a stopped fake progress moves the bar no more";
}

TEST_F(LoadingPageTest, FakeLoadingWithoutAPageOpensOneOrGivesUpOnceWhenItCannot) {
    // No page is open yet, so this call has to open one and start the progress when the page is
    // there.
    LoadingPageUI::FakeLoading(0.2f, 1, 1, false);
    Frames(5);
    ASSERT_NE(LoadingPageUI::Instance(), nullptr);
    EXPECT_TRUE(LoadingPageUI::IsFakeLoading());
    Seconds(1.1);
    EXPECT_EQ(ProgressText(), "100%");
    // Takes the page away, so that the next call must open one again, this time with a
    // configuration that names no existing prefab.
    UIManager::DestroyUI(UINameCode::LoadingPageUI);
    Frames(1);

    LogCapture log;
    UIManager::SetUIConfigForTests(
        static_cast<int>(UINameCode::LoadingPageUI),
        UIConfigObject{
            .UIName = "NoSuchPage", .BundleName = "", .UiLayer = 7, .Url = "UIs/Common"});
    LoadingPageUI::FakeLoading(0, 1, 1, true);
    // Enough frames for a request repeated each frame to show up as more than one log line.
    Frames(30);
    EXPECT_EQ(CountLines(log, "FakeLoading; the page could not be opened"), 1);
    EXPECT_EQ(CountLines(log, "cannot find ui prefab; uiName=NoSuchPage"), 1) << "asked for once";
}

}  // namespace
}  // namespace NimbraTest
