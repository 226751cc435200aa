// The act layer on the real yard: each action does what the player's tap
// does, and refuses (changing nothing) what a tap could not do.

#include "app/control/GameActions.h"

#include <gtest/gtest.h>

#include "economy/CatManager.h"
#include "field/YardWorld.h"
#include "ui/framework/UIManager.h"

namespace {

using namespace Nimbra;
namespace Act = Nimbra::App::GameActions;

class GameActionsTest : public NimbraTest::YardTest {};

TEST_F(GameActionsTest, ObservingShowsTheRecordsAndChangesNothing) {
    LoadYard({1, 2});
    Fish().IncreaseNum(1000.0, true);
    const auto before = App::ToJson(App::Observe());
    // Observing twice must give equal snapshots; a look that moved anything would show up in the
    // second one.
    EXPECT_EQ(before, App::ToJson(App::Observe()));
    EXPECT_TRUE(before["loaded"]);
    // LoadYard({1, 2}) gives three cats: a level 1 cat under index 1, then the two asked for under
    // 2 and 3. The other tests count on these indices.
    EXPECT_EQ(before["pool"], (nlohmann::json{{"1", 1}, {"2", 1}, {"3", 2}}));
    EXPECT_DOUBLE_EQ(before["fish"].get<double>(), Fish().FishNum());
    EXPECT_DOUBLE_EQ(before["waiting"]["price"].get<double>(), Cats().WaitingCatPrice());
    EXPECT_EQ(before["slots"], Cats().CatSlotNum());
    EXPECT_TRUE(before["cats"][0]["canDrag"]);

    // Before the boot loads the records, observing must not load them early.
    CatManager::ResetInstanceForTests();
    EXPECT_FALSE(App::Observe().loaded);
    // Checked after Observe on purpose: had the look loaded the records itself, this would now be
    // true.
    EXPECT_FALSE(Cats().IsLoaded());
}

TEST_F(GameActionsTest, BuyMergeAndSellDoWhatTheYardDoes) {
    LoadYard({1, 2});
    // Far more than the price, so the purchase can't fail for lack of fish.
    Fish().IncreaseNum(1e6, true);
    const double price = Cats().WaitingCatPrice();
    const double fish = Fish().FishNum();
    ASSERT_TRUE(Act::Buy().ok());
    EXPECT_EQ(Cats().CatPool().size(), 4u);
    EXPECT_DOUBLE_EQ(Fish().FishNum(), fish - price);

    ASSERT_TRUE(Act::Merge(1, 2).ok());
    // The cats are still in the pool until the merge ends, so the refusal must come from the
    // running merge and not from a missing index.
    EXPECT_FALSE(Act::Merge(1, 2).ok()) << "a running merge takes no second drop";
    // Lets the merge finish; only then are both indices free and the cat level raised.
    Seconds(1);
    EXPECT_EQ(Cats().CatPool().count(1), 0u);
    EXPECT_EQ(Cats().CatPool().count(2), 0u);
    EXPECT_GE(Cats().CatLevel(), 2);

    const double beforeSale = Fish().FishNum();
    // Index 3 is the level 2 cat from LoadYard, untouched by the merge of 1 and 2.
    ASSERT_TRUE(Act::Sell(3).ok());
    EXPECT_EQ(Cats().CatPool().count(3), 0u);
    EXPECT_GT(Fish().FishNum(), beforeSale);
}

TEST_F(GameActionsTest, RefusalsNameTheReasonAndChangeNothing) {
    LoadYard({2});
    // Each row holds a result, not a call: all actions have already run, one after the other on
    // the same yard, by the time the loop looks at them.
    struct Case {
        const char* what;
        App::ActionResult result;
        const char* error;
    };
    // Emptied before the snapshot, so this is part of the starting state and buying is refused for
    // want of fish.
    Fish().DecreaseNum(Fish().FishNum());
    // Must come before the table, whose building runs the actions.
    const auto before = App::ToJson(App::Observe());
    const Case cases[] = {
        {"buy without fish", Act::Buy(), "not enough fish"},
        {"merge with itself", Act::Merge(1, 1), "cannot merge with itself"},
        {"merge a missing cat", Act::Merge(1, 9), "no cat under index 9"},
        {"merge two kinds", Act::Merge(1, 2), "are not the same kind"},
        {"sell a guide cat", Act::Sell(1), "cat 1 cannot be sold"},
        {"sell a missing cat", Act::Sell(9), "no cat under index 9"},
        {"tap an absent lucky cat", Act::TapLuckyCat(), "the lucky cat is not in the yard"},
        {"close a shut panel", Act::ClosePanel("SellCatUI"), "panel SellCatUI is not open"},
        {"press on no panel", Act::PressButton("NoSuchUI", 0), "unknown panel 'NoSuchUI'"},
        {"take no award", Act::TakeOfflineAward(false), "no offline award is due"},
        {"move the clock back", Act::JumpClock(-5), "the clock moves forward"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.ok()) << c.what;
        EXPECT_NE(c.result.error.find(c.error), std::string::npos)
            << c.what << ": " << c.result.error;
    }
    // One comparison covers the whole table, so it tells that some refused action changed the yard
    // but not which one.
    EXPECT_EQ(App::ToJson(App::Observe()), before);
}

TEST_F(GameActionsTest, BoostersStartUntilTheDaysStartsAreUsed) {
    LoadYard();
    // Read from the game instead of written as a number, so the test holds whatever the daily
    // allowance is.
    const int starts = App::Observe().autoMerge.startsLeft;
    ASSERT_GT(starts, 0);
    // The booster is already on from the second start on; starting it again is still accepted and
    // uses up a start.
    for (int i = 0; i < starts; ++i) ASSERT_TRUE(Act::StartBooster(App::Booster::AutoMerge).ok());
    const App::GameView v = App::Observe();
    EXPECT_TRUE(v.autoMerge.on);
    EXPECT_EQ(v.autoMerge.startsLeft, 0);
    // The two boosters are switched separately.
    EXPECT_FALSE(v.multipleOutput.on);
    EXPECT_NE(Act::StartBooster(App::Booster::AutoMerge).error.find("no start left"),
              std::string::npos);
}

}  // namespace
