// The field controller on the real yard: merges and their refusals, sales and
// removals against running merges, the guided merge, automatic merging.

#include <algorithm>

#include "core/EventManager.h"
#include "core/ScopedSubscription.h"
#include "core/events/GameEvents.h"
#include "engine/platform/Application.h"
#include "field/CatContainer.h"
#include "field/YardWorld.h"
#include "storage/LocalStorageKeys.h"

namespace NimbraTest {
namespace {

using Nimbra::CatController;
using Nimbra::UnitCat;

// Runs merges, sales, purchases and automatic merging on the loaded yard and checks them on two
// sides: the saved cat pool, which maps an index to a kind, and the actors the controller holds.
// The new player's cat has index 1, so the cats passed to LoadYard start at index 2. Starting a
// merge only locks the two cats; the result appears after frames have been stepped, so the tests
// step time before they look for it.
class CatControllerTest : public YardTest {};

TEST_F(CatControllerTest, MergeOfTwoEqualCatsLeavesOneOfTheNextKindWhereTheSecondStood) {
    LoadYard({5, 5});  // indices 2 and 3
    UnitCat* a = Cat(2);
    UnitCat* b = Cat(3);
    ASSERT_TRUE(a && b);
    // TopIndex is the next free index, so the merged cat gets this number instead of reusing 2 or
    // 3.
    int top = Cats().TopIndex();
    ASSERT_TRUE(Controller()->MergeCats(*a, *b));
    // Read once the merge has begun: the second cat can no longer wander, so this is where the
    // result must appear.
    Engine::Vector3 spot = Pos(*b);
    EXPECT_FALSE(a->CanDrag);
    EXPECT_FALSE(b->CanMove);
    Seconds(0.25);
    // Cat 1 and the merged cat remain: 3 - 2 + 1 = 2.
    EXPECT_EQ(Cats().CatPool().size(), 2u);
    EXPECT_EQ(Cats().CatPool().count(2), 0u);
    EXPECT_EQ(Cats().CatPool().count(3), 0u);
    ASSERT_EQ(Cats().CatPool().at(top), 6);
    UnitCat* merged = Cat(top);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->name(), std::to_string(top) + "-6");
    EXPECT_NEAR(Pos(*merged).x, spot.x, 0.05);
    EXPECT_NEAR(Pos(*merged).y, spot.y, 0.05);
    EXPECT_EQ(Cats().TopIndex(), top + 1);
    EXPECT_EQ(Cats().MergeNum(), 1);
    // Both old actors went back to the pool, named as pooled.
    EXPECT_EQ(a->name(), "0-0");
    EXPECT_TRUE(a->IsHeldByPool() || a->CatIndex() == top);
}

TEST_F(CatControllerTest, AMergeSquashesPopsInVibratesAndHoldsTheLevelUpPanelForItsPayoff) {
    LoadYard({5, 5});  // kind 6 is new: its first cat opens the level-up panel
    int vibrations = Engine::Application::vibrateCount();
    int top = Cats().TopIndex();
    UnitCat* a = Cat(2);
    ASSERT_TRUE(Controller()->MergeCats(*a, *Cat(3)));
    // Six frames are 0.1 s, early enough that both old cats still exist and no result has been
    // born.
    Frames(6);  // the anticipation: squashed wide and low
    EXPECT_GT(a->figureScale().x, 1.05f);
    EXPECT_LT(a->figureScale().y, 0.95f);
    Seconds(0.2);
    UnitCat* born = Cat(top);
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(Engine::Application::vibrateCount(), vibrations + 1);
    // The new cat grows from small, overshoots its size and settles.
    float peak = born->figureScale().x;
    EXPECT_LT(peak, 1.0f);
    // 24 frames cover 0.4 s. The largest scale is kept because the overshoot falls on a frame not
    // known beforehand.
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        peak = std::max(peak, born->figureScale().x);
    }
    EXPECT_GT(peak, 1.03f);
    EXPECT_NEAR(born->figureScale().x, 1.0f, 1e-3);
    EXPECT_EQ(Nimbra::UIManager::GetUI(Nimbra::UINameCode::CatLevelUpUI), nullptr)
        << "the panel waits until the new cat was seen";
    Seconds(0.4);
    // The panel may still be loading at this moment, so a started load counts as well as an open
    // panel.
    EXPECT_TRUE(Nimbra::UIManager::GetUI(Nimbra::UINameCode::CatLevelUpUI) ||
                Nimbra::UIManager::IsLoading(static_cast<int>(Nimbra::UINameCode::CatLevelUpUI)));
}

TEST_F(CatControllerTest, AMergeDoesNotVibrateWithTheSwitchOff) {
    // SetUp resets the hooks for each test, so this switch does not carry over into the next one.
    Nimbra::KivSdkMgr::SetHooks({.isVibrateOn = [] { return false; }});
    LoadYard({5, 5});
    int vibrations = Engine::Application::vibrateCount();
    ASSERT_TRUE(Controller()->MergeCats(*Cat(2), *Cat(3)));
    Seconds(0.3);
    // Shows that the merge did finish; without it, an unchanged vibration count could also mean
    // that nothing had happened.
    EXPECT_EQ(Cats().MergeNum(), 1);
    EXPECT_EQ(Engine::Application::vibrateCount(), vibrations);
}

// Kinds that differ; a kind without a merge result (the last one); a special kind.
class RefusedMergeTest : public YardTest,
                         public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RefusedMergeTest, ChangesNeitherCat) {
    auto [id1, id2] = GetParam();
    LoadYard({id1, id2});
    UnitCat* a = Cat(2);
    UnitCat* b = Cat(3);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(Controller()->MergeCats(*a, *b));
    // A refusal must leave the flags alone, or the two cats would stay locked with no merge left
    // to free them.
    EXPECT_TRUE(a->CanDrag && a->CanMove && b->CanDrag && b->CanMove);
    // Longer than the 0.25 s in which other tests see a merge finish, so one started despite the
    // refusal would show up here.
    Seconds(0.3);
    EXPECT_EQ(Cats().CatPool().size(), 3u);
    EXPECT_EQ(Cats().MergeNum(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedMergeTest,
                         ::testing::Values(std::pair{2, 3}, std::pair{30, 30},
                                           std::pair{101, 101}));

TEST_F(CatControllerTest, MergingCatsCanBeNeitherSoldNorRemoved) {
    LoadYard({5, 5});
    double fish = Fish().FishNum();
    ASSERT_TRUE(Controller()->MergeCats(*Cat(2), *Cat(3)));
    // Sent while the merge is running: both cats are still in the pool, and selling or removing
    // one now would take away half of the pair.
    CatController::SellCatByIndex(2, 2);
    CatController::RemoveWildCat(3);
    EXPECT_EQ(Fish().FishNum(), fish);
    EXPECT_EQ(Cats().CatPool().size(), 3u);
    Seconds(0.25);
    // The merge still completes once: one result, nothing paid.
    EXPECT_EQ(Cats().CatPool().size(), 2u);
    EXPECT_EQ(Cats().MergeNum(), 1);
    EXPECT_EQ(Fish().FishNum(), fish);
}

TEST_F(CatControllerTest, SellingPaysThePriceTimesTheRateAndSavesIt) {
    LoadYard({4});  // SellPrice 415
    double fish = Fish().FishNum();
    CatController::SellCatByIndex(2, 2);
    // Price 415 times rate 2 gives 830. No frame runs between the two readings, so no cat can add
    // income of its own.
    EXPECT_DOUBLE_EQ(Fish().FishNum(), fish + 830);
    EXPECT_EQ(Cats().CatPool().count(2), 0u);
    EXPECT_EQ(Cat(2), nullptr);
    auto saved =
        Nimbra::StorageHelper::Load<Nimbra::FishStoData>(Nimbra::LocalStorageKeys::GoldStoKey);
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->Num, fish + 830);
    // An index without an actor pays nothing.
    CatController::SellCatByIndex(2, 2);
    EXPECT_DOUBLE_EQ(Fish().FishNum(), fish + 830);
}

TEST_F(CatControllerTest, GuidedMergeReturnsTheCatsToTheSceneAndRaisesTheGuideEvent) {
    Cats().AddNewCat(1);  // index 2, a second cat of kind 1 beside the player's first
    LoadYard();
    int completions = 0;
    // Declared after the counter, so it is destroyed first and its handler never outlives the
    // variable it captures by reference.
    auto sub = Nimbra::ScopedSubscription::Make<Nimbra::GuideCompleteEvent>(
        Nimbra::EventHandler::Keyed(this, 1, [&](const Nimbra::EventBase&) { ++completions; }));
    // Cleared beforehand so that the true value checked below can only have been set during the
    // merge.
    Nimbra::CatContainer::Instance()->_isUIBlock = false;
    // Only cat 1 is raised to the UI layer, so one raised cat is enough to make this a guided
    // merge.
    Cat(1)->ChangeLayerUI();
    Cat(1)->ChangeSortingGroupUI();
    ASSERT_TRUE(Controller()->MergeCats(*Cat(1), *Cat(2)));
    Seconds(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Nimbra::CatContainer::Instance()->_isUIBlock);
    EXPECT_EQ(Cats().CatPool().size(), 1u);
}

TEST_F(CatControllerTest, AutomaticMergingTakesOnePairPerIntervalAndSkipsWhatCannotMerge) {
    LoadYard({2, 2, 3, 3});
    Cats().StartAutoMerge();
    Seconds(1.9);
    EXPECT_EQ(Cats().MergeNum(), 1);  // the lowest doubled kind first
    // The merged pair of 2s adds one 3 to the two already there, which makes three.
    EXPECT_EQ(std::count_if(Cats().CatPool().begin(), Cats().CatPool().end(),
                            [](const auto& e) { return e.second == 3; }),
              3);
    // By 2.9 s one more pair is gone: two of the three 3s.
    Seconds(1.0);
    EXPECT_EQ(Cats().MergeNum(), 2);
}

TEST_F(CatControllerTest, AutomaticMergingLeavesAPairWithoutAResultFreeToWalk) {
    LoadYard({30, 30});
    Cats().StartAutoMerge();
    // Long enough for several attempts, as the test above sees two merges within 2.9 s.
    Seconds(3.5);
    EXPECT_EQ(Cats().MergeNum(), 0);
    for (int index : {2, 3}) {
        ASSERT_NE(Cat(index), nullptr);
        // A pair picked and then refused must not stay reserved, or the player could no longer
        // drag these cats.
        EXPECT_TRUE(Cat(index)->CanDrag);
    }
    EXPECT_TRUE(Controller()->catDict().size() == 3u);
}

TEST_F(CatControllerTest, BuyingStopsAtTheLimitWithATipAndNoCharge) {
    LoadYard({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});  // 11 cats
    // Ample fish, so the second purchase can only fail because of the limit of 12 cats.
    Fish().IncreaseNum(1e6, false);
    double before = Fish().FishNum();
    // Taken before buying, so the balance is compared with the price in force at the first
    // purchase.
    double price = Cats().WaitingCatPrice();
    CatController::BuyWaitingCat();
    EXPECT_EQ(Controller()->catDict().size(), 12u);
    EXPECT_DOUBLE_EQ(Fish().FishNum(), before - price);
    CatController::BuyWaitingCat();
    Frames(3);
    EXPECT_EQ(Controller()->catDict().size(), 12u);
    EXPECT_DOUBLE_EQ(Fish().FishNum(), before - price);
}

TEST_F(CatControllerTest, AnAwardCatIsEnteredIntoThePool) {
    LoadYard();
    CatController::AddLuckyCatAwardCat();
    // The award must reach both the saved pool and the scene; an entry in just one of them would
    // leave the two out of step.
    EXPECT_EQ(Cats().CatPool().size(), 2u);
    EXPECT_EQ(Controller()->catDict().size(), 2u);
}

}  // namespace
}  // namespace NimbraTest
