// A short session on the real economy without a scene, as the yard drives it:
// buy, buy, merge, sell, produce, quit, come back an hour later and take the
// offline award. The files under the data directory must hold exactly the
// records in memory, and the last upload document the same.

#include <gtest/gtest.h>

#include "EconomyTestWorld.h"
#include "storage/StorageHelper.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"

namespace {

using namespace Nimbra;
using Dict = CatStoData::IntDict;

class EconomySessionTest : public NimbraTest::EconomyTest {
protected:
    // The yard's purchase: price read first, then the cat, then the fish.
    static std::pair<int, int> Buy() {
        const double price = Cats().WaitingCatPrice();
        if (Cats().IsPoolFull() || !Fish().HasNum(price)) return {0, 0};
        auto bought = Cats().AddWaitingCat();
        Fish().DecreaseNum(price);
        return bought;
    }
    // The yard's merge of two equal cats.
    static int Merge(int a, int b) {
        const int catId = Cats().CatPool().at(a);
        const int merged = Cats().GetMergedCatId(catId);
        if (merged == 0) return 0;
        Cats().RemoveCat(a);
        Cats().RemoveCat(b);
        const int index = Cats().AddNewCat(merged);
        Cats().IncreaseMergeNum();
        Cats().TryLevelup(merged);
        if (Cats().IsWildCatSlotLeft()) Cats().IncreaseWildCatMergeCounter();
        Cats().SaveData();
        return index;
    }
    static void Sell(int index) {
        const auto td = Cats().GetCatTableDataItem(Cats().CatPool().at(index));
        Fish().IncreaseNum(td->SellPrice, true);
        Cats().RemoveCat(index);
    }
    void ExpectFilesMatchMemory() {
        EXPECT_EQ(FileJson("Cat").value(), nlohmann::ordered_json(Cats().Data()));
        EXPECT_EQ(FileJson("Gold").value(), nlohmann::ordered_json(Fish().Data()));
        ASSERT_FALSE(uploads.empty());
        auto doc = nlohmann::ordered_json::parse(uploads.back());
        for (const char* key : {"Cat", "Gold"}) {
            EXPECT_EQ(nlohmann::ordered_json::parse(doc[key].get<std::string>()),
                      FileJson(key).value())
                << key;
        }
    }
};

TEST_F(EconomySessionTest, BuyBuyMergeSellThenTheOfflineAwardAfterARestart) {
    Boot();
    const double start = Fish().FishNum();
    const double price1 = Cats().WaitingCatPrice();
    EXPECT_EQ(Buy(), (std::pair<int, int>{2, 1}));
    const double price2 = Cats().WaitingCatPrice();
    EXPECT_GT(price2, price1);
    EXPECT_EQ(Buy(), (std::pair<int, int>{3, 1}));
    EXPECT_EQ(Cats().CatPool(), (Dict{{1, 1}, {2, 1}, {3, 1}}));
    ExpectFilesMatchMemory();

    const auto [a, b] = Cats().FindSameCatIndexPair();
    ASSERT_NE(a, -1);
    const int merged = Merge(a, b);
    EXPECT_EQ(merged, 4);
    const int left = 6 - a - b;  // the cat not merged
    EXPECT_EQ(Cats().CatPool(), (Dict{{left, 1}, {4, 2}}));
    EXPECT_EQ(Cats().CatLevel(), 2);
    EXPECT_EQ(Cats().DisplayCatId(), 2);

    const double sellPrice = Cats().GetCatTableDataItem(1)->SellPrice;
    Sell(left);
    Fish().IncreaseNum(50.0, false);  // produced by the yard, not saved yet
    EXPECT_EQ(Cats().CatPool(), (Dict{{4, 2}}));

    Restart(3600);  // quits (saving the fish and the time), back an hour later
    EXPECT_EQ(TimerManager::LoginCount(), 2);
    EXPECT_EQ(Fish().FishNum(), start - price1 - price2 + sellPrice + 50);
    ASSERT_TRUE(Cats().IsOfflineAwardAvailable());
    const auto [seconds, fish] = Cats().GetOfflineFishAward();
    EXPECT_EQ(seconds, 3600);
    EXPECT_DOUBLE_EQ(fish, 2.0 * 3600 * 0.5);  // one cat of 2 fish a second, at half rate
    Fish().IncreaseNum(fish, true);
    Cats().ClearOfflineTime();

    const CatStoData& d = Cats().Data();
    EXPECT_EQ(d.CatPool, (Dict{{4, 2}}));
    EXPECT_EQ(d.TopIndex, 5);
    EXPECT_EQ(d.MergeNum, 1);
    EXPECT_EQ(d.WildCatMergeCounter, 1);
    EXPECT_EQ(d.CatBuyNumDict, (Dict{{1, 3}}));
    EXPECT_EQ(d.CatHistoryNumDict, (Dict{{1, 3}, {2, 1}}));
    EXPECT_EQ(d.TodayOfflineSec, 3600);
    EXPECT_EQ(Fish().FishAccNum(), start + sellPrice + 50 + fish);
    EXPECT_FALSE(Cats().IsOfflineAwardAvailable());
    ExpectFilesMatchMemory();

    TimerManager::SaveOnExit();
    auto timer = FileJson("TimerStorageData").value();
    EXPECT_EQ(timer, nlohmann::ordered_json(TimerExecuter::Instance().StorageData()));
    EXPECT_EQ(timer["OfflineTicks"], 0);
}

}  // namespace
