// Cat and fish records read from damaged or hostile save texts: values out of
// range are clamped before any arithmetic touches them, a record that cannot
// be read comes back from its backup instead of a new player's start.
#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "EconomyTestWorld.h"
#include "economy/CatStoData.h"
#include "economy/FishStoData.h"
#include "storage/Counters.h"
#include "storage/RecordChecks.h"
#include "storage/StorageHelper.h"

namespace {

using Nimbra::CatStoData;
using Nimbra::FishStoData;
using Nimbra::StorageHelper;
using Nimbra::RecordChecks::kMaxCount;
using Dict = CatStoData::IntDict;

class StoredRecordCheckTest : public NimbraTest::EconomyTest {};

TEST_F(StoredRecordCheckTest, CatFieldsOutsideTheirRangeAreClampedOrDropped) {
    WriteFile("Cat", R"({"CatLevel": -5, "CatteryLevel": 0, "WaitingCatId": -1,
        "TopIndex": 2147483647, "MergeNum": 2147483647, "WildCatMergeCounter": -3,
        "AutoMergeNum": -55, "MouseNum": 2000000000, "TodayOfflineSec": -9,
        "LastUpdateTicks": 9223372036854775807,
        "CatPool": {"-3": 1, "4": -2, "5": 2}, "CatBuyNumDict": {"2": -7, "-1": 3},
        "AwardDict": {"1000": 2147483647}})");
    auto loaded = StorageHelper::Load<CatStoData>("Cat");
    ASSERT_TRUE(loaded);
    const CatStoData& d = *loaded;
    EXPECT_EQ(d.CatLevel, 1);
    EXPECT_EQ(d.CatteryLevel, 1);
    EXPECT_EQ(d.WaitingCatId, 1);
    EXPECT_EQ(d.TopIndex, kMaxCount);
    EXPECT_EQ(d.MergeNum, kMaxCount);
    EXPECT_EQ(d.WildCatMergeCounter, 0);
    EXPECT_EQ(d.AutoMergeNum, 0);  // not 55 boosters left today
    EXPECT_EQ(d.MouseNum, kMaxCount);
    EXPECT_EQ(d.TodayOfflineSec, 0);
    EXPECT_EQ(d.LastUpdateTicks, 0);
    EXPECT_EQ(d.CatPool, (Dict{{5, 2}}));
    EXPECT_EQ(d.CatBuyNumDict, (Dict{{2, 0}}));
    EXPECT_EQ(d.AwardDict, (Dict{{1000, kMaxCount}}));
    EXPECT_TRUE(log.HasPart("record=Cat; field=TopIndex; value=2147483647"));
}

// Counters at their limits used to overflow on the next merge or purchase.
TEST_F(StoredRecordCheckTest, CountersAtTheLimitStayThereThroughPlay) {
    WriteFile("Cat", R"({"TopIndex": 2147483647, "MergeNum": 2147483647,
        "CatPool": {"1": 1}, "CatBuyNumDict": {"1": 2147483647},
        "CatHistoryNumDict": {"1": 2147483647}})");
    Boot();
    Cats().AddWaitingCat();
    EXPECT_EQ(Cats().IncreaseMergeNum(), kMaxCount + 1);
    EXPECT_LE(Cats().TopIndex(), kMaxCount + 1);
    EXPECT_EQ(Cats().GetCatHistoryNum(1), kMaxCount + 1);

    CatStoData full;
    full.MergeNum = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(Nimbra::Counters::Increment(full.MergeNum), std::numeric_limits<std::int32_t>::max());
}

// One field of the wrong type once reset 5 cats and 123,456 fish to a new
// player's single cat and 300 fish.
TEST_F(StoredRecordCheckTest, ARecordWithOneBadFieldComesBackFromTheBackup) {
    Boot();
    for (int i = 0; i < 4; ++i) Cats().AddNewCat(1);
    Fish().IncreaseNum(123'456 - Fish().Data().Num, true);
    Cats().SaveData();
    Fish().SaveData();
    Fish().SaveData();  // the backup now holds 123,456 fish as well
    WriteFile("Cat", R"({"CatLevel": "three"})");
    WriteFile("Gold", R"({"Num": 1e999, "Acc": 1})");

    StartProcess();
    Boot();
    EXPECT_EQ(Cats().CurrentCatInSlot(), 5);
    EXPECT_DOUBLE_EQ(Fish().Data().Num, 123'456);
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Cat.damaged")));
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Gold.damaged")));
}

TEST_F(StoredRecordCheckTest, FishMustBeFiniteAndNotNegative) {
    struct Case {
        const char* text;
        bool usable;
        double num;
        double acc;
    };
    const Case cases[] = {
        {R"({"Num": 5, "Acc": 9})", true, 5, 9},    {R"({"Num": -5, "Acc": 9})", true, 0, 9},
        {R"({"Num": 50, "Acc": 9})", true, 50, 50}, {R"({"Num": 1e999})", false, 0, 0},
        {R"({"Acc": -1e999})", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::remove_all(dir.path() / "Save");
        WriteFile("Gold", c.text);
        auto loaded = StorageHelper::Load<FishStoData>("Gold");
        ASSERT_EQ(loaded.has_value(), c.usable);
        if (!loaded) continue;
        EXPECT_DOUBLE_EQ(loaded->Num, c.num);
        EXPECT_DOUBLE_EQ(loaded->Acc, c.acc);
    }
}

}  // namespace

namespace {

// A pool of `n` cats of id 1, as a record text.
std::string PoolText(int n) {
    std::string pool;
    for (int i = 1; i <= n; ++i) pool += (i > 1 ? "," : "") + fmt::format("\"{}\":1", i);
    return fmt::format(R"({{"CatPool":{{{}}},"TopIndex":{}}})", pool, n + 1);
}

TEST_F(StoredRecordCheckTest, APoolLargerThanTheYardIsRefusedFromAFileAndFromTheHost) {
    Boot();
    for (int i = 0; i < 3; ++i) Cats().AddNewCat(1);
    Cats().SaveData();
    Cats().SaveData();  // the backup holds the four cats too
    const int slots = Cats().CatSlotNum();
    EXPECT_TRUE(StorageHelper::GetCacheData<CatStoData>("Cat"));
    ASSERT_TRUE(
        StorageHelper::UpdateServerStorageData(nlohmann::json{{"Cat", PoolText(20'000)}}.dump()));
    EXPECT_EQ(StorageHelper::GetCacheData<CatStoData>("Cat")->CatPool.size(), 4u);
    EXPECT_TRUE(log.HasPart("key refused, local record kept; key=Cat"));

    WriteFile("Cat", PoolText(slots + 1));
    StartProcess();
    Boot();
    EXPECT_EQ(Cats().CurrentCatInSlot(), 4) << "restored from the backup";
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Cat.damaged")));
    EXPECT_TRUE(log.HasPart("more cats than the yard's slots, record refused"));

    WriteFile("Cat", PoolText(slots));  // a full yard is a record like any other
    StartProcess();
    Boot();
    EXPECT_EQ(Cats().CurrentCatInSlot(), slots);
}

TEST_F(StoredRecordCheckTest, AHostSaveSetDuringStartUpCannotReplaceTheRecords) {
    Boot();
    for (int i = 0; i < 7; ++i) Cats().AddNewCat(1);
    Fish().IncreaseNum(1e9 - Fish().Data().Num, true);
    Cats().SaveData();
    for (const char* text : {"garbage", "null", "{}"}) {
        SCOPED_TRACE(text);
        // A new start: the set arrives before the managers have loaded.
        StartProcess();
        StorageHelper::HoldServerData();
        StorageHelper::UpdateServerStorageData(
            nlohmann::json{{"Cat", text}, {"Gold", text}}.dump());
        Boot();
        StorageHelper::AcceptServerData();
        EXPECT_EQ(Cats().CurrentCatInSlot(), 8);
        EXPECT_DOUBLE_EQ(Fish().FishNum(), 1e9);
        Cats().SaveData();
        Fish().SaveData();
        EXPECT_EQ(FileJson("Cat")->at("CatPool").size(), 8u);
        EXPECT_DOUBLE_EQ(FileJson("Gold")->at("Num").get<double>(), 1e9);
    }
}

}  // namespace
