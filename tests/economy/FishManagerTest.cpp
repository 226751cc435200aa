// The fish currency: the starting record, the two orders of increase and
// decrease, refusing amounts that would spoil the balance, and save on exit.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyTestWorld.h"
#include "economy/GoldUtils.h"

namespace {

using namespace Nimbra;

// A fractional gain must say whether it is saved: no one-argument double call.
template <class F>
concept TakesOneDouble = requires(F& f) {
    f.IncreaseNum(1.5);
};
static_assert(!TakesOneDouble<FishManager>);

class FishManagerTest : public NimbraTest::EconomyTest {
protected:
    // The fish in the file, or -1 when there is none.
    double FileNum() {
        auto json = FileJson("Gold");
        return json ? (*json)["Num"].get<double>() : -1;
    }
};

TEST_F(FishManagerTest, NewPlayerStartsWithTheInitialFishAndNothingSaved) {
    SetGlobal("fish_init_num", "500");
    Fish().LoadData();
    EXPECT_EQ(Fish().FishNum(), 500);
    EXPECT_EQ(Fish().FishAccNum(), 500);
    EXPECT_FALSE(FileText("Gold"));
    EXPECT_EQ(Fish().FishText(), "500");
}

TEST_F(FishManagerTest, IncreasePublishesBeforeSavingAndDecreaseSavesBeforePublishing) {
    Fish().LoadData();  // 300
    std::vector<double> seenInFile;
    auto sub = ScopedSubscription::Make<FishDataChangeEvent>(
        EventHandler::Keyed(this, 9, [&](const EventBase&) { seenInFile.push_back(FileNum()); }));
    Fish().IncreaseNum(30.0, false);
    Fish().IncreaseNum(5.0, true);
    Fish().DecreaseNum(20);
    EXPECT_EQ(seenInFile, (std::vector<double>{-1, -1, 315}));
    EXPECT_EQ(Fish().FishNum(), 315);
    EXPECT_EQ(Fish().FishAccNum(), 335);
    EXPECT_EQ(*FileJson("Gold"), nlohmann::ordered_json(Fish().Data()));
    EXPECT_EQ(FileText("Gold"), R"({"Num":315.0,"Acc":335.0})");
}

TEST_F(FishManagerTest, BalanceChecksAndOverloads) {
    Fish().LoadData();
    Fish().IncreaseNum(10);  // int: not saved
    EXPECT_FALSE(FileText("Gold"));
    EXPECT_TRUE(Fish().HasNum(310));
    EXPECT_TRUE(Fish().HasNum(310.0));
    EXPECT_FALSE(Fish().HasNum(310.5));
    EXPECT_TRUE(Fish().HasAccNum(310.0));
    Fish().DecreaseNum(std::int64_t{400});  // no floor
    EXPECT_EQ(Fish().FishNum(), -90);
    EXPECT_EQ(Fish().FishText(), "-90");
    EXPECT_EQ(Fish().FishAccNum(), 310);
}

TEST_F(FishManagerTest, AmountsThatAreNotFiniteAreRefused) {
    Fish().LoadData();
    const int events = fishEvents;
    Fish().IncreaseNum(std::nan(""), true);
    Fish().IncreaseNum(std::numeric_limits<double>::infinity(), true);
    Fish().DecreaseNum(-std::numeric_limits<double>::infinity());
    Fish().IncreaseNum(std::numeric_limits<double>::max(), false);
    Fish().IncreaseNum(std::numeric_limits<double>::max(), true);  // the sum would overflow
    EXPECT_EQ(fishEvents, events + 1);
    EXPECT_EQ(Fish().FishAccNum(), 300 + std::numeric_limits<double>::max());
    EXPECT_TRUE(log.HasPart("IncreaseNum; refused, not a finite amount"));
    EXPECT_TRUE(log.HasPart("IncreaseNum; refused, the balance would overflow"));
    EXPECT_TRUE(log.HasPart("DecreaseNum; refused, not a finite amount"));
}

TEST_F(FishManagerTest, SaveOnExitKeepsProducedFishAndNeverWritesBeforeALoad) {
    Fish().SaveOnExit();
    EXPECT_FALSE(FileText("Gold"));
    Fish().LoadData();
    Fish().IncreaseNum(42.0, false);  // produced by cats
    Restart(10);
    EXPECT_EQ(Fish().FishNum(), 342);
    Fish().IncreaseNum(8.0, false);
    Crash(10);  // no save: the produced fish is lost, the saved stays
    EXPECT_EQ(Fish().FishNum(), 342);
}

TEST_F(FishManagerTest, DataReadBeforeLoadLoadsTheRecord) {
    WriteFile("Gold", R"({"Num": 7, "Acc": 9})");
    EXPECT_EQ(Fish().FishNum(), 7);
    EXPECT_TRUE(Fish().IsLoaded());
}

}  // namespace
