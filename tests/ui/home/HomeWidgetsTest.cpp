// The home screen's widgets over the shipped template: the buy buttons'
// two states and their video reward, the booster badges and the game speed,
// and the fish bar's rolling amount and gain text.

#include <string>

#include <gtest/gtest.h>

#include "economy/BoosterTicker.h"
#include "engine/object/RectTransform.h"
#include "engine/time/TimeScale.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/KivSdkMgr.h"
#include "tables/CatTableDataItem.h"
#include "tables/TableManager.h"
#include "ui/home/FishBar.h"
#include "ui/home/HomeTestWorld.h"

using namespace Nimbra;

namespace NimbraTest {
namespace {

class HomeWidgetsTest : public HomeTest {
protected:
    // A missing object has already failed the test inside Home. The placeholder lets the
    // comparison fail too, instead of following a null pointer.
    std::string TextAt(const std::string& path) {
        Engine::GameObject* o = Home(path);
        auto* text = o ? o->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<no text>";
    }
    bool Active(const std::string& path) {
        Engine::GameObject* o = Home(path);
        return o && o->activeSelf();
    }
};

// One buyable cat at a flat price of 400.
void UseOneCatAt400() {
    // Takes the place of the shipped cat table, so it has to run after LoadEconomy, which loads
    // that table. The cat manager must then load its data again to work from this row.
    CatTableDataItem row;
    row.Id = 1;
    row.Lv = 1;
    row.CatType = 1;
    row.BuyLevelMin = 1;
    row.BuyLevelMax = 1;
    row.BuyFisrtPrice = 400;
    row.BuyGrowExp = 1;
    row.PriceGrowMaxCount = 3;
    row.GoldPerSecend = 1;
    row.Alias = "cat_01";
    row.Name = "小白猫";
    TableManager::CacheTable<CatTableDataItem>({row});
}

TEST_F(HomeWidgetsTest, BuyButtonsShowThePriceWhenAffordableElseAVideoThatPaysThePriceOnce) {
    LoadEconomy();
    UseOneCatAt400();
    Cats().LoadData();
    // Adding the difference gives exactly 400 whatever the save started with: from 0 it adds 400,
    // from 150 it adds 250.
    Fish().IncreaseNum(400 - Fish().FishNum(), true);
    OpenHome();
    EXPECT_TRUE(Active("BuyCatButtons/BuyButton")) << "fish equal to the price can buy";
    EXPECT_FALSE(Active("BuyCatButtons/VideoButton"));
    EXPECT_EQ(TextAt("BuyCatButtons/BuyButton/Price"), Cats().WaitingCatPriceText());

    // Takes the fish from 400 to 0. No frame is stepped before the next checks, so the buttons
    // have to follow the change at once.
    Fish().DecreaseNum(400.0);
    EXPECT_FALSE(Active("BuyCatButtons/BuyButton"));
    ASSERT_TRUE(Active("BuyCatButtons/VideoButton"));
    EXPECT_EQ(Home("BuyCatButtons/VideoButton/Bar")->GetComponent<Engine::Slider>()->value(), 0);

    Click("BuyCatButtons/VideoButton");
    // The click sends one request of this type, and the reports delivered below carry the same
    // number.
    EXPECT_EQ(host->Count(20001), 1);
    EXPECT_DOUBLE_EQ(Fish().FishNum(), 0) << "the connected host has not reported the video yet";
    // The host reports the video watched: paid once, a repeated report pays nothing.
    KivSdkMgr::Deliver("OnOpenVideoAd", R"({"type":20001,"msg":1})");
    EXPECT_DOUBLE_EQ(Fish().FishNum(), 400);
    EXPECT_TRUE(Active("BuyCatButtons/BuyButton")) << "the reward flips the buttons";
    KivSdkMgr::Deliver("OnOpenVideoAd", R"({"type":20001,"msg":1})");
    EXPECT_DOUBLE_EQ(Fish().FishNum(), 400);

    // 96 frames, enough for the gain text to be showing and for the rolling amount to have reached
    // its end.
    Seconds(1.6);
    EXPECT_EQ(TextAt("Top/FishBar/Gain"), "+400");
    EXPECT_EQ(TextAt("Top/FishBar/Current"), Fish().FishText());
}

TEST_F(HomeWidgetsTest, BoosterBadgesCountDownInRealTimeAndMultipleOutputDoublesGameSpeed) {
    struct Case {
        const char* button;
        // A pointer to the getter of the ticker, so one loop body can drive both boosters through
        // the same manager.
        BoosterTicker& (CatManager::*ticker)();
        float boostedSpeed;
    };
    // Auto merge leaves the game speed at 1. Only multiple output raises it, to 2.
    const Case cases[] = {{"Bottom/AutoMergeCatButton", &CatManager::AutoMergeTicker, 1},
                          {"Bottom/MultipleOutputCatButton", &CatManager::MultipleOutputTicker, 2}};
    LoadEconomy();
    OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string badge = std::string(c.button) + "/Badge";
        EXPECT_FALSE(Active(badge)) << "no badge while the booster is off";
        (Cats().*c.ticker)().Timer = 65.4f;
        Frames(1);
        EXPECT_TRUE(Active(badge));
        // One frame of 1/60 s has passed, so about 65.38 s are left. The text drops the fraction
        // and shows 65 s as 01:05; rounding up would give 01:06.
        EXPECT_EQ(TextAt(badge + "/Text"), "01:05");
        EXPECT_FLOAT_EQ(Engine::TimeScale::Effective(), c.boostedSpeed);
        // 66 real seconds; at double speed game time would have run 132.
        Seconds(66, 0.25);
        // The 66 s ran as 264 steps of 0.25 s, more than the 65.38 s that were left.
        EXPECT_FALSE(Active(badge)) << "the badge hides when the booster ends";
        EXPECT_FLOAT_EQ(Engine::TimeScale::Effective(), 1);
    }
}

// The second gain arrives 0.5 s into the first one's animation. It must start from the beginning
// with its own amount, not carry on from where the first had got to.
TEST_F(HomeWidgetsTest, ANewGainRestartsTheFloatingTextWithItsAmount) {
    LoadEconomy();
    OpenHome();
    FishBar* bar = FishBar::Instance();
    ASSERT_NE(bar, nullptr);
    auto* rt = Home("Top/FishBar/Gain")->rectTransform();
    auto* text = Home("Top/FishBar/Gain")->GetComponent<Engine::Text>();
    bar->PlayGainText(100);
    Seconds(0.5);
    bar->PlayGainText(2500);
    // No frame has run since the second call, so the text, height and transparency must all be set
    // inside PlayGainText itself.
    EXPECT_EQ(text->text(), "+2500");
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, FishBar::kGainStartY);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    // Counted from the second call: after 1.1 s the text has risen and is opaque, and after 3.2 s
    // in all it is invisible again.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, FishBar::kGainEndY);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    Seconds(2.1);
    EXPECT_FLOAT_EQ(text->color.a, 0) << "faded out 2 s after it began";
}

TEST_F(HomeWidgetsTest, TheFishAmountRollsToItsNewValueAndWaitsForARainsFish) {
    LoadEconomy();
    OpenHome();
    Fish().IncreaseNum(5000 - Fish().FishNum(), true);
    Seconds(1);
    ASSERT_EQ(TextAt("Top/FishBar/Current"), "5000");

    // A plain change rolls through the values between, and ends on the exact text.
    Fish().IncreaseNum(4000, true);
    // 6 frames are 0.1 s, which catches the label between 5000 and 9000. An amount that jumped at
    // once would read 9000 and fail the upper bound.
    Frames(6);
    const int midway = std::stoi(TextAt("Top/FishBar/Current"));
    EXPECT_GT(midway, 5000);
    EXPECT_LT(midway, 9000);
    Seconds(0.5);
    EXPECT_EQ(TextAt("Top/FishBar/Current"), Fish().FishText());

    // A paid rain: the amount holds until its first fish land, then rolls
    // and is done when the "+amount" shows.
    Fish().IncreaseNum(1000, true);
    // The manager already holds 10000 here, and no frame has run since the increase. The rain has
    // to be started in the same frame, before the label begins to roll by itself.
    FishBar::Instance()->PlayFishRainAnimation(*Home("Top/FishBar/Icon"), 10, 1000);
    Seconds(0.8);
    EXPECT_EQ(TextAt("Top/FishBar/Current"), "9000") << "no fish has landed yet";
    // 1.55 s after the start of the rain in all, by when the roll is finished and the gain text is
    // up.
    Seconds(0.75);
    EXPECT_EQ(TextAt("Top/FishBar/Current"), "10000");
    EXPECT_EQ(TextAt("Top/FishBar/Gain"), "+1000");
}

}  // namespace
}  // namespace NimbraTest
