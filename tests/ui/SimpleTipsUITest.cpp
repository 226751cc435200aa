// Floating tips over the shipped templates: the fade's timeline and alpha
// steps, the item's return to its pool, several tips at once, and a plate
// that fits its text before the first visible frame.

#include <gtest/gtest.h>

#include "engine/object/RectTransform.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExtComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsComponents.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"

using Nimbra::SimpleTipsItem;
using Nimbra::SimpleTipsItemPool;
using Nimbra::SimpleTipsUI;
using Nimbra::UIManager;
using Nimbra::UINameCode;

namespace {

// The fixture's runtime is built with the fixture and outlives TearDown, so the panel is dropped
// while the runtime still exists. Each test first calls OpenPanel, which leaves one idle item in
// the pool; the tips after that are then judged on a reused item and a panel already loaded.
class SimpleTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        Engine::RegisterEngineExtComponents();
        Nimbra::RegisterEffectsComponents();
        UIManager::ResetForTests();
        SimpleTipsUI::ResetForTests();
    }
    void TearDown() override { UIManager::ResetForTests(); }

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    // Opens the panel with a first tip and lets that tip run out.
    void OpenPanel() {
        // The panel is opened by asking for a tip. The three short frames let it load, and the 100
        // frames of 0.02 s are 2 s, longer than a tip lives. A failed ASSERT here leaves only this
        // helper; the calling test goes on.
        SimpleTipsUI::TipMessage("ready");
        Frames(3);
        ASSERT_NE(UIManager::GetUI(UINameCode::SimpleTipsUI), nullptr);
        Frames(100, 0.02);
        ASSERT_TRUE(SimpleTipsUI::VisibleTips().empty());
    }
    // Dereferences the lookup unchecked, so the panel has to be open before this or Items() is
    // called.
    SimpleTipsItemPool& pool() {
        return *Engine::GameObject::FindAny("UIRoot/UI Canvas/9/SimpleTipsUI/Pool")
                    ->GetComponent<SimpleTipsItemPool>();
    }
    std::vector<SimpleTipsItem*> Items() {
        std::vector<SimpleTipsItem*> items;
        pool().gameObject().GetComponentsInChildren(items, true);
        return items;
    }

    Engine::Runtime rt;
};

}  // namespace

TEST_F(SimpleTipsTest, ATipFadesInHoldsAndFadesOutOverOneAndAHalfSecondsThenReturnsToThePool) {
    OpenPanel();
    SimpleTipsUI::TipMessage("猫咪数量达到上限");
    ASSERT_EQ(Items().size(), 1u) << "the item of the first tip is reused";
    SimpleTipsItem* item = Items()[0];
    auto* group = item->GetComponent<Engine::CanvasGroup>();
    auto* plate = item->GetComponent<Engine::Image>();
    EXPECT_TRUE(item->gameObject().activeSelf());
    // The item went back to the pool with its group at alpha 1, as the end of this test checks, so
    // 0 here shows that reuse clears it before any frame runs.
    EXPECT_EQ(group->alpha, 0) << "nothing shows before the fade starts";
    EXPECT_EQ(SimpleTipsUI::VisibleTips(), (std::vector<std::string>{"猫咪数量达到上限"}));

    const double start = Engine::Time::time;
    // The steps trace 0 to 0.5 over 1/6 s, a hold until 5/6 s, then a fall to 0 at 1.5 s. At 1.48
    // s that leaves 0.5 * 0.02 / (2/3) = 0.015.
    struct Step {
        double at;    // seconds after the tip
        float plate;  // alpha of the plate then
    };
    double elapsed = 0;
    for (const Step& s : {Step{1 / 12.0, 0.25f}, Step{1 / 6.0, 0.5f}, Step{0.5, 0.5f},
                          Step{5 / 6.0, 0.5f}, Step{7 / 6.0, 0.25f}, Step{1.48, 0.015f}}) {
        // Rounding drops a third of a frame per step: 8 + 8 + 33 + 33 + 33 + 31 = 146 frames, so
        // the last step is really checked at 1.46 s.
        Frames(static_cast<int>(std::lround((s.at - elapsed) / 0.01)), 0.01);
        elapsed = s.at;
        // The fade in climbs 0.5 in 1/6 s, or 0.03 per 10 ms frame, so 0.035 allows one frame of
        // lag.
        EXPECT_NEAR(plate->color.a, s.plate, 0.035)
            << "at " << s.at << " s (one 10 ms frame of slack)";
        EXPECT_EQ(group->alpha, 1) << "text and plate are visible once the fade runs";
        EXPECT_TRUE(item->gameObject().activeSelf()) << "at " << s.at << " s";
    }
    // Brings the count to 150 frames, or 1.50 s, which the tolerance of 0.021 around 1.52 just
    // admits.
    Frames(4, 0.01);
    EXPECT_FALSE(item->gameObject().activeSelf()) << "gone after 1.5 s";
    EXPECT_TRUE(item->IsHeldByPool());
    EXPECT_EQ(pool().CountInactive(), 1);
    EXPECT_NEAR(Engine::Time::time - start, 1.52, 0.021);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(SimpleTipsUI::VisibleTips().empty());
}

TEST_F(SimpleTipsTest, TheFadeRunsOnGameTime) {
    OpenPanel();
    SimpleTipsUI::TipMessage("今日次数用光啦");
    Engine::Time::timeScale = 0;
    // 4 s of frames, well past the 1.5 s a tip lives. The check after it is an EXPECT, so the time
    // scale is set back even when it fails.
    Frames(200, 0.02);
    EXPECT_EQ(SimpleTipsUI::VisibleTips().size(), 1u) << "frozen game time keeps the tip";
    Engine::Time::timeScale = 1;
    Frames(80, 0.02);
    EXPECT_TRUE(SimpleTipsUI::VisibleTips().empty());
}

TEST_F(SimpleTipsTest, TwoTipsAtOnceUseTwoItemsInTheSamePlaceAndAnEmptyTipTakesNone) {
    OpenPanel();
    SimpleTipsUI::TipMessage("恭喜~奖励大量鱼干");
    // Half a second in, the first tip is still holding, so its item is not free and the second tip
    // needs another.
    Frames(30);
    SimpleTipsUI::TipMessage("请把需要卖出的猫咪拖到这里~");
    SimpleTipsUI::TipMessage("");
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(SimpleTipsUI::VisibleTips(),
              (std::vector<std::string>{"恭喜~奖励大量鱼干", "请把需要卖出的猫咪拖到这里~"}));
    for (SimpleTipsItem* item : Items())
        EXPECT_EQ(item->gameObject().rectTransform()->anchoredPosition(), (Engine::Vector2{0, 0}));
    Frames(100, 0.02);
    EXPECT_EQ(pool().CountInactive(), 2);
    // "ready" from OpenPanel counts too, which makes three with the two tips here.
    ASSERT_GE(SimpleTipsUI::ShownTips().size(), 3u);
    EXPECT_EQ(SimpleTipsUI::ShownTips().back().text, "请把需要卖出的猫咪拖到这里~")
        << "the empty tip is not recorded as shown";
}

TEST_F(SimpleTipsTest, ThePlateFitsItsTextBeforeTheFirstVisibleFrame) {
    OpenPanel();
    SimpleTipsUI::TipMessage("上限");
    SimpleTipsItem* item = Items()[0];
    auto* text = item->text.Get();
    // No frame has run since the tip was asked for, so the size must already be set inside
    // TipMessage.
    const Engine::Vector2 shortPlate = item->gameObject().rectTransform()->sizeDelta();
    const float shortText = text->preferredWidth();
    EXPECT_GT(shortPlate.x, shortText) << "the plate surrounds its text";
    EXPECT_GT(shortPlate.y, text->preferredHeight());

    // The first tip must run out before the next one; otherwise a second item would be taken and
    // `item` would still hold the short text.
    Frames(100, 0.02);
    SimpleTipsUI::TipMessage("猫咪数量达到上限，请先合成或卖出一些猫咪");
    const Engine::Vector2 longPlate = item->gameObject().rectTransform()->sizeDelta();
    EXPECT_GT(longPlate.x, shortPlate.x + 300) << "a long text widens the plate in the same frame";
    EXPECT_NEAR(longPlate.x - text->preferredWidth(), shortPlate.x - shortText, 0.5)
        << "with the same padding";
}
