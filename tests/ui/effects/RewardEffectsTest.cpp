// The coin rain and the icon fly: curve shape, the callback after 1.5 s even
// for no coins, coins landing at their own times, icons given back.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ExtComponents.h"
#include "ui/effects/BezierRainUI.h"
#include "ui/effects/IconFlyUI.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameUIComponents.h"

namespace NimbraTest {
namespace {

using Nimbra::BezierRainUI;
using Nimbra::IconFlyUI;

// Steps the effect panels at 60 frames a second and judges their timing by frame counts and by how
// many coins or icons are still in flight. Each timed test opens its panel and gives it three
// frames before it plays anything, so that loading does not eat into the measured time. The fixed
// random seed keeps the runs repeatable, and the panels are reset both before and after a test.
class RewardEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        Engine::RegisterEngineExtComponents();
        Nimbra::RegisterGameUIComponents();
        Nimbra::UIManager::ResetForTests();
        Engine::Random::Seed(3);
    }
    void TearDown() override { Nimbra::UIManager::ResetForTests(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0 / 60);
    }
    static BezierRainUI* Rain() {
        return dynamic_cast<BezierRainUI*>(
            Nimbra::UIManager::GetUI(Nimbra::UINameCode::BezierRainUI));
    }
    Engine::Runtime rt;
};

TEST_F(RewardEffectsTest, TheCurveDipsBelowTheSourceAndEndsOnTheTarget) {
    Engine::Vector2 from{0, 0}, to{100, 400};
    // The angle is in radians. Minus a quarter turn points straight down, so the curve leaves
    // downwards although its target lies 400 above.
    auto points = BezierRainUI::CurvePoints(from, to, -3.14159265f / 2);
    EXPECT_FLOAT_EQ(points.front().x, 0);
    EXPECT_FLOAT_EQ(points.front().y, 0);
    EXPECT_NEAR(points.back().x, 100, 1e-3);
    EXPECT_NEAR(points.back().y, 400, 1e-3);
    EXPECT_LT(points[1].y, 0);  // first down, below the source
}

TEST_F(RewardEffectsTest, NoCoinsStillCallBackAfterOneAndAHalfSeconds) {
    Nimbra::UIManager::OpenUI(Nimbra::UINameCode::BezierRainUI);  // made before the rain
    Frames(3);
    int called = 0;
    BezierRainUI::Play(BezierRainUI::CoinType::fish, 0, Engine::Vector3{0, 0, 0},
                       Engine::Vector2{0, 500}, [&] { ++called; });
    // 85 frames are about 1.42 s, just before the callback is due; the 6 frames after them bring
    // the time to about 1.52 s.
    Frames(85);
    EXPECT_EQ(called, 0);
    Frames(6);
    EXPECT_EQ(called, 1);
    ASSERT_NE(Rain(), nullptr);
    EXPECT_EQ(Rain()->coinsInFlight(), 0);
}

TEST_F(RewardEffectsTest, CoinsOfOneRainLandBetweenOneAndTwoSecondsEachInItsOwnTime) {
    Nimbra::UIManager::OpenUI(Nimbra::UINameCode::BezierRainUI);
    Frames(3);
    // Ten coins and no callback: the rain must also run when nobody waits for its end.
    BezierRainUI::Play(BezierRainUI::CoinType::fish, 10, Engine::Vector3{0, 0, 0},
                       Engine::Vector2{0, 500}, nullptr);
    Frames(1);
    EXPECT_EQ(Rain()->coinsInFlight(), 10);
    // With the frame above this makes 59 frames, about 0.98 s. The next 30 bring it to about 1.48
    // s and the last 33 to about 2.03 s.
    Frames(58);  // under 1 s: none has landed
    EXPECT_EQ(Rain()->coinsInFlight(), 10);
    int landedBy15 = 0;
    Frames(30);
    landedBy15 = 10 - Rain()->coinsInFlight();
    Frames(33);  // past 2 s: all have landed
    EXPECT_EQ(Rain()->coinsInFlight(), 0);
    // Some coins must still be flying at 1.48 s, which coins that all landed at the 1 s mark would
    // fail.
    EXPECT_LT(landedBy15, 10);  // not all at once
}

TEST_F(RewardEffectsTest, LineFlyGivesBackEveryIconItTook) {
    IconFlyUI::Open();
    Frames(3);
    IconFlyUI* fly = IconFlyUI::Instance();
    ASSERT_NE(fly, nullptr);
    // Repeated on the same panel, so an icon not given back in one round would still be counted in
    // a later one.
    for (int round = 0; round < 5; ++round) {
        fly->PlayLineFly(IconFlyUI::IconType::fish, {0, 0}, {300, 600}, 70);
        fly->PlaySpinUp(IconFlyUI::IconType::rp, {0, 0}, 70);
        Frames(1);
        // The bounds cover both effects together, as they are started in the same frame.
        EXPECT_GE(fly->cellsInFlight(), 2);
        EXPECT_LE(fly->cellsInFlight(), 4);
        // With the frame above this makes 81 frames, or 1.35 s, just past the 1.3 s that the last
        // icon needs.
        Frames(60 + 20);  // 1 s and the last icon's 0.3 s delay
        EXPECT_EQ(fly->cellsInFlight(), 0);
    }
}

}  // namespace
}  // namespace NimbraTest
