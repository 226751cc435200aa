// The cat economy over time: the daily check at local midnight (running and
// across restarts), wild cats, the offline award, the boosters, the cattery
// level and the outputs, with the wall clock set by each test.

#include <gtest/gtest.h>

#include <cmath>

#include "EconomyTestWorld.h"
#include "time/TimeTicks.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"

namespace {

using namespace Nimbra;
using NimbraTest::CatRowDef;

class CatManagerOverTimeTest : public NimbraTest::EconomyTest {
protected:
    // Writes through this reference change only the record in memory. They reach the file with the
    // next call that saves, so tests that restart afterwards call SaveData or a saving method
    // first.
    static CatStoData& Mutable() { return const_cast<CatStoData&>(Cats().Data()); }
    // Uses every daily counter once and saves.
    static void UseDailyCounters() {
        // The offline seconds are set by hand between manager calls, and the two starts after them
        // save the record, so all four values are in the file when a restart follows.
        Cats().IncreaseMouseNum();
        Mutable().TodayOfflineSec = 100;
        Cats().StartAutoMerge();
        Cats().StartMultipleOutput();
    }
    // True only when all four are 0, so a false result says that at least one is left, not that
    // none was touched.
    static bool DailyCountersReset() {
        const CatStoData& d = Cats().Data();
        return d.MouseNum == 0 && d.AutoMergeNum == 0 && d.MultipleOutputNum == 0 &&
               d.TodayOfflineSec == 0;
    }
    // Seconds until the pending midnight check is due.
    static double ArmedSeconds() {
        // EndTicks is a point on the clock, not a duration, so the current time is taken off
        // before ticks become seconds. With no timeout registered the result is -1.
        const TimeoutObj* t = TimerExecuter::Instance().FindTimeout(Cats().DailyCheckTimeoutId());
        if (!t) return -1;
        return static_cast<double>(t->EndTicks - Now()) / kTicksPerSecond;
    }
};

TEST_F(CatManagerOverTimeTest, StartAfterMidnightResetsTheDailyCountersOnlyWhenLastSavedBefore) {
    SetClock(LocalTicks(2026, 3, 10, 23, 59, 0));
    Boot();
    UseDailyCounters();      // the last save: 23:59
    // 8 × 3600 + 60 = 28,860 seconds after 23:59 is 08:00, so the last save lies on the previous
    // day.
    Restart(8 * 3600 + 60);  // 08:00 the next day
    EXPECT_TRUE(DailyCountersReset());

    SetClock(LocalTicks(2026, 3, 11, 8, 5, 0));
    UseDailyCounters();  // saved at 08:05
    Restart(3600);       // 09:05 the same day
    EXPECT_FALSE(DailyCountersReset());
    EXPECT_EQ(Cats().Data().AutoMergeNum, 1);
    EXPECT_EQ(Cats().Data().TodayOfflineSec, 100);
}

TEST_F(CatManagerOverTimeTest, RunningAcrossMidnightResetsInTheFirstFrameAndArmsTheNextDay) {
    SetClock(LocalTicks(2026, 3, 10, 23, 59, 0));
    Boot();
    UseDailyCounters();
    Tick(0);  // registers the timeout
    EXPECT_NEAR(ArmedSeconds(), 60, 1e-3);
    Advance(59.99);
    Tick(0);
    EXPECT_FALSE(DailyCountersReset());
    Advance(0.02);  // 00:00:00.01, game time stopped (time scale 0)
    Tick(0);
    EXPECT_TRUE(DailyCountersReset());
    EXPECT_TRUE(log.HasPart("today left = 23:59:59.99"));
    // The check that ran in the last frame arms the next one, and this frame registers it: 86,400
    // s less the 0.01 s already gone.
    Tick(0);
    EXPECT_NEAR(ArmedSeconds(), 86'400 - 0.01, 1e-2);

    // And again the next midnight.
    UseDailyCounters();
    Advance(86'400);
    Tick(0);
    EXPECT_TRUE(DailyCountersReset());
}

TEST_F(CatManagerOverTimeTest, CountsUsedAfterAMidnightPassedWhileRunningStayUsedAfterARestart) {
    SetClock(LocalTicks(2026, 3, 10, 23, 59, 0));
    Boot();
    Tick(0);
    Advance(120);  // 00:01, reset by the running check
    Tick(0);
    // The restart compares with the time of this save, 00:01, which is already on the new day, so
    // the count must not be cleared a second time.
    Cats().StartAutoMerge();  // the first save after midnight
    Restart(3600);            // 01:01 the same day
    EXPECT_EQ(Cats().Data().AutoMergeNum, 1);
    EXPECT_EQ(Cats().AutoMergeLeftNum(), 4);
}

TEST_F(CatManagerOverTimeTest, WildCatsAreRecountedAtLoadAndComeAfterEnoughMerges) {
    Boot();
    const int wild = Cats().WildCatId();
    Mutable().CatPool[7] = wild;
    Mutable().CatPool[8] = wild;
    // Indexes 7 and 8 are filled by hand, so TopIndex moves to 9 while WildCatNum stays 0. The
    // load then counts the pool and corrects 0 to 2.
    Mutable().TopIndex = 9;
    Cats().SaveData();
    Restart(1);
    EXPECT_EQ(Cats().Data().WildCatNum, 2);
    EXPECT_TRUE(log.Has("[KQ][CatManager]: CheckWildCatNum; fail; false=0,true=2"));
    EXPECT_FALSE(Cats().IsWildCatSlotLeft());  // Wild_Num 1

    Cats().RemoveCat(7);
    Cats().RemoveCat(8);
    EXPECT_TRUE(Cats().IsWildCatSlotLeft());
    for (int merge = 1; merge < 15; ++merge) {
        Cats().IncreaseWildCatMergeCounter();
        EXPECT_FALSE(Cats().IsWildCatMergeCounterEnough()) << merge;
    }
    Cats().IncreaseWildCatMergeCounter();
    EXPECT_TRUE(Cats().IsWildCatMergeCounterEnough());
    // Letting a wild cat in clears the merge counter and takes the only slot, so the next one
    // needs both a free slot and 15 new merges.
    Cats().IncreaseWildCatNum();
    EXPECT_EQ(Cats().Data().WildCatMergeCounter, 0);
    EXPECT_FALSE(Cats().IsWildCatSlotLeft());
    EXPECT_EQ(Cats().IncreaseMergeNum(), 1);
}

class OfflineAwardTest : public CatManagerOverTimeTest {
protected:
    void SetUp() override {
        CatManagerOverTimeTest::SetUp();
        // 10 fish a second: two cats of 5, cattery without bonus.
        UseCats({{.Id = 1, .GoldPerSec = 5}});
        Boot();
        Cats().AddNewCat(1);
        ASSERT_DOUBLE_EQ(Cats().AutoFishOutputSumNumPerSec(), 10);
    }
};

TEST_F(OfflineAwardTest, CreditsTheTimeAwayUpToTheDailyAllowance) {
    // Fish are credited at half the running rate: 1000 s × 10 × 0.5 = 5000. The 10,000 s case
    // stops at the allowance of 7200 s, giving 36,000, and 30 s is too short to count. Clearing
    // the used seconds and the offline ticks gives each case the full allowance.
    struct Case {
        double away;
        bool available;
        std::int64_t seconds;
        double fish;
    } cases[] = {{30, false, 0, 0}, {1000, true, 1000, 5000}, {10'000, true, 7200, 36'000}};
    for (const Case& c : cases) {
        Mutable().TodayOfflineSec = 0;
        Cats().SaveData();
        TimerManager::ClearOfflineTicks();
        Restart(c.away);
        EXPECT_EQ(TimerManager::OfflineSeconds(), static_cast<std::int64_t>(c.away));
        EXPECT_EQ(Cats().IsOfflineAwardAvailable(), c.available) << c.away;
        const auto [seconds, fish] = Cats().GetOfflineFishAward();
        EXPECT_EQ(seconds, c.seconds) << c.away;
        EXPECT_DOUBLE_EQ(fish, c.fish) << c.away;
    }
    // Taking the last one counts the whole time away.
    Cats().ClearOfflineTime();
    // The full 10,000 s are booked, not the 7200 s that were credited, so the allowance is
    // overdrawn and the next 5000 s away earn nothing.
    EXPECT_EQ(Cats().Data().TodayOfflineSec, 10'000);
    EXPECT_EQ(TimerManager::OfflineSeconds(), 0);
    EXPECT_FALSE(Cats().IsOfflineAwardAvailable());
    Restart(5000);
    EXPECT_FALSE(Cats().IsOfflineAwardAvailable());
    EXPECT_EQ(Cats().GetOfflineFishAward(), (std::pair<std::int64_t, double>{0, 0}));
    EXPECT_EQ(FileJson("Cat").value()["TodayOfflineSec"], 10'000);
}

TEST_F(OfflineAwardTest, RemainingAllowanceBelowTheMinimumIsCreditedAsItIs) {
    // 7200 - 7180 leaves 20 s. The minimum applies to the time away, here 600 s, not to what is
    // left, so 20 s × 5 fish = 100 are credited.
    Mutable().TodayOfflineSec = 7180;
    Cats().SaveData();
    Restart(600);
    ASSERT_TRUE(Cats().IsOfflineAwardAvailable());
    const auto [seconds, fish] = Cats().GetOfflineFishAward();
    EXPECT_EQ(seconds, 20);
    EXPECT_DOUBLE_EQ(fish, 100);
}

TEST_F(CatManagerOverTimeTest, BoosterTickerCountsDownInWholeSecondsAndReportsTheEnd) {
    Boot();
    auto& ticker = Cats().AutoMergeTicker();
    std::vector<std::string> shown;
    // Registered under the fixture's address, which is also the key for removing it at the end;
    // the callback writes to a local vector and must not outlive the test.
    ticker.OnMMSSChange(this, [&] { shown.push_back(ticker.LeftTime()); });
    EXPECT_EQ(ticker.LeftTime(), "-01:-01");
    Cats().StartAutoMerge();
    EXPECT_TRUE(ticker.IsOn());
    // 300 - 0.5 = 299.5 s is shown as 04:59, since fractions are cut off. The steps of 0.5 and
    // 0.25 are exact in binary, so the countdown later lands on 0 exactly.
    ticker.Update(0.5f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "04:59");
    ticker.Update(0.25f);  // still 04:59: nothing new
    EXPECT_EQ(shown.size(), 1u);
    while (ticker.IsOn()) ticker.Update(0.25f);
    // 04:59 .. 00:00, then the end: landing on 0 exactly is an end too.
    EXPECT_EQ(shown.size(), 301u);
    // Index 299 is the change to the last second, at 0.75 s left; index 300 repeats the text to
    // report the end. 300 figures from 04:59 to 00:00 plus the end make 301.
    EXPECT_EQ(shown[299], "00:00");
    EXPECT_EQ(shown[300], "00:00");
    EXPECT_EQ(ticker.Timer, 0);
    ticker.Update(1);  // off: nothing
    EXPECT_EQ(shown.size(), 301u);
    // Falling below 0 is reported once, with the last figures kept.
    ticker.Timer = 1.2f;
    ticker.Update(1.5f);
    EXPECT_EQ(shown.size(), 302u);
    EXPECT_EQ(shown.back(), "00:00");
    EXPECT_LT(ticker.Timer, 0);

    // A start while running extends it.
    auto& multiple = Cats().MultipleOutputTicker();
    Cats().StartMultipleOutput();
    for (int i = 0; i < 200; ++i) multiple.Update(1);
    Cats().StartMultipleOutput();
    // 300 - 200 + 300: a second start adds its time to what is left.
    EXPECT_FLOAT_EQ(multiple.Timer, 400);
    EXPECT_EQ(Cats().Data().MultipleOutputNum, 2);
    ticker.OffMMSSChange(this);
}

TEST_F(CatManagerOverTimeTest, BoosterListenersMayLeaveAndJoinWhileNotified) {
    BoosterTicker ticker;
    int a = 0, b = 0, c = 0;
    ticker.OnMMSSChange(&a, [&] {
        ++a;
        ticker.OffMMSSChange(&a);  // leaves from inside its own call
        // The callback goes on using its captures after removing itself, so the running callable
        // must stay alive through its own removal.
        ticker.OnMMSSChange(&c, [&] { ++c; });
    });
    ticker.OnMMSSChange(&b, [&] { ++b; });
    ticker.Timer = 10;
    ticker.Update(1);
    ticker.Update(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 1);  // joined during the first, called from the second
}

TEST_F(CatManagerOverTimeTest, DailyBoosterStartsAreLimited) {
    SetGlobal("multiple_count_day", "3");
    Boot();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Cats().IsMultipleOutputNumLeft());
        Cats().StartMultipleOutput();
    }
    EXPECT_FALSE(Cats().IsMultipleOutputNumLeft());
    EXPECT_EQ(Cats().MultipleOutputLeftNum(), 0);
    EXPECT_EQ(FileJson("Cat").value()["MultipleOutputNum"], 3);
}

TEST_F(CatManagerOverTimeTest, OutputsFollowTheCatteryAndTheMultipleOutputBooster) {
    UseCats({{.Id = 1, .GoldPerSec = 10}, {.Id = 2, .Type = 3, .GoldPerSec = 4}});
    UseCattery({{{1}, 1, "", 0, 20, 50, "", 0}});
    Boot();
    const auto cat = Cats().GetCatTableDataItem(1);
    const auto cattery = Cats().GetCatteryTableDataItem();
    EXPECT_NEAR(Cats().GetAutoFishOutputNumPerProduce(cat.get(), cattery.get()), 60, 1e-4);
    EXPECT_EQ(Cats().OutputRate(), 1);
    Cats().StartMultipleOutput();
    EXPECT_EQ(Cats().OutputRate(), 2);
    // The booster's 2 replaces the base 1 and the cattery's 20 percent is added to it: 10 × 5 s ×
    // (2 + 0.2) = 110, not 120. Without the booster it is 50 × 1.2 = 60.
    EXPECT_NEAR(Cats().GetAutoFishOutputNumPerProduce(cat.get(), cattery.get()), 110, 1e-4);
    EXPECT_NEAR(Cats().AutoFishOutputSumNumPerSec(), 22, 1e-5);
    EXPECT_EQ(Cats().AutoFishOutputSumPerSecText(), "22/秒");
    EXPECT_EQ(Cats().GetAutoFishOutputNumPerProduce(nullptr, cattery.get()), 0);

    // A wild cat counts for fish (it has a row) but not for mice.
    Cats().AddNewCat(2);
    EXPECT_NEAR(Cats().AutoFishOutputSumNumPerSec(), 22 + 4 * 2.2, 1e-4);
    const float mice = 0.02f * (2 + 0.5f) * 5;
    EXPECT_FLOAT_EQ(Cats().GetAutoMouseOutputNumPerProduce(cattery.get()), mice);
    EXPECT_NEAR(Cats().AutoMouseMaxOutputSumNumPerSec(), mice / 5, 1e-6);
    EXPECT_EQ(Cats().AutoMouseMaxOutputSumPerSecText(), "0/秒");

    Mutable().CatteryLevel = 5;  // no such row
    EXPECT_EQ(Cats().AutoFishOutputSumNumPerSec(), 0);
    EXPECT_EQ(Cats().AutoMouseMaxOutputSumNumPerSec(), 0);
}

TEST_F(CatManagerOverTimeTest, CatteryClimbsOneLevelPerFishChangeFromItsCondition) {
    Boot();
    Cats().CheckCatteryLevelUp(1999);
    EXPECT_EQ(Cats().CatteryLevel(), 1);
    Cats().CheckCatteryLevelUp(2000);  // exactly the condition of level 2
    EXPECT_EQ(Cats().CatteryLevel(), 2);
    Cats().CheckCatteryLevelUp(1e30);
    EXPECT_EQ(Cats().CatteryLevel(), 3);
    // One call climbs one level however large the amount. 17 calls lead from level 3 to 20; the
    // other 13 find no next row and change nothing.
    for (int i = 0; i < 30; ++i) Cats().CheckCatteryLevelUp(1e30);
    EXPECT_EQ(Cats().CatteryLevel(), 20);  // the top row
    EXPECT_EQ(Cats().GetNextLevelCatteryTableDataItem(), nullptr);
    EXPECT_EQ(FileJson("Cat").value()["CatteryLevel"], 20);
}

TEST_F(CatManagerOverTimeTest, MiceAndAwardCounters) {
    SetGlobal("cat_mouse_num_daily", "2");
    Boot();
    EXPECT_TRUE(Cats().IsMouseLeft());
    Cats().IncreaseMouseNum();
    Cats().IncreaseMouseNum();
    EXPECT_FALSE(Cats().IsMouseLeft());

    EXPECT_FALSE(Cats().IsNormalProgressAwardReceived());
    EXPECT_FALSE(Cats().IsSpecialUnlockAwardReceived(101));
    const int events = catEvents;
    Cats().IncreaseAwardReceivedNum(101);
    Cats().IncreaseAwardReceivedNum(CatManager::kNormalProgressAwardKey);
    EXPECT_TRUE(Cats().IsSpecialUnlockAwardReceived(101));
    EXPECT_TRUE(Cats().IsNormalProgressAwardReceived());
    EXPECT_EQ(catEvents, events + 2);
    // ordered_json also compares the order of the keys, so 101 has to stand before 1000.
    EXPECT_EQ(FileJson("Cat").value()["AwardDict"],
              nlohmann::ordered_json::parse(R"({"101": 1, "1000": 1})"));
}

}  // namespace
