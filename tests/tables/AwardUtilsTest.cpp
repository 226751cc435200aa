// Award rows by Id and by key, and random award amounts.

#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "support/LogCapture.h"
#include "tables/TablesTestSupport.h"

using namespace Nimbra;
using NimbraTest::LogCapture;

namespace {

class AwardUtilsTest : public NimbraTest::TablesTest {
protected:
    // The text has to be in the memory source before the load, since the load reads it at once.
    void Load(const std::string& text) {
        UseMemory();
        mem.Set("TableDatas/TableAward", text);
        TableManager::LoadTableSync<AwardTableDataItem>();
    }
};

TEST_F(AwardUtilsTest, RandomValueStaysWithinTheBounds) {
    Load(R"([{"Id": 1, "Key": "a", "AwardMin": 2, "AwardMax": 5},
             {"Id": 2, "Key": "b", "AwardMin": 3.5, "AwardMax": 3.5}])");
    Engine::Random::Seed(42);
    // Both start outside the far end of 2 to 5, so the first draw replaces both: a draw of 3 sets
    // lo and hi to 3.
    float lo = 10, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        const float v = AwardUtils::GetAwardRandomValue(1);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 2.f);
    EXPECT_LE(hi, 5.f);
    // The draws must also reach near both ends. For an even spread, one draw in 30 falls in the
    // lowest 0.1 of a range 3 wide, so 2000 draws missing it is practically impossible, and the
    // fixed seed makes the run repeatable.
    EXPECT_LT(lo, 2.1f);
    EXPECT_GT(hi, 4.9f);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(AwardUtils::GetAwardRandomValue(2), 3.5f);
}

TEST_F(AwardUtilsTest, MissingIdLogsAndGivesZero) {
    Load(R"([{"Id": 1, "Key": "a", "AwardMin": 2, "AwardMax": 5}])");
    LogCapture cap;
    EXPECT_EQ(AwardUtils::GetAwardRandomValue(77), 0.f);
    EXPECT_TRUE(cap.Has(Engine::LogLevel::Error,
                        "[KQ][AwardUtils]: GetAwardRandomValue; awardTd is null; awardId=77"));
    EXPECT_EQ(AwardUtils::GetAwardTableDataItem(77), nullptr);
    EXPECT_EQ(AwardUtils::GetAwardTableDataItem(1)->Key, "a");
}

TEST_F(AwardUtilsTest, NamedLookupTakesTheLaterRowOfAKeyAndIsBuiltOnce) {
    // The Ids differ, so both rows load; only the keys clash, and the row with Id 2 wins.
    Load(R"([{"Id": 1, "Key": "gallery_normal_rp", "AwardMax": 1},
             {"Id": 2, "Key": "gallery_normal_rp", "AwardMax": 2}])");
    EXPECT_EQ(AwardUtils::TableItem_gallery_normal_rp()->Id, 2);
    EXPECT_EQ(AwardUtils::TableItem_new_bee(), nullptr);
    // Replacing the table later does not rebuild the map.
    TableManager::CacheTable<AwardTableDataItem>({});
    EXPECT_EQ(AwardUtils::TableItem_gallery_normal_rp()->Id, 2);
}

TEST_F(AwardUtilsTest, LookupBeforeTheTableLoadsDoesNotFreezeAnEmptyMap) {
    UseMemory();
    mem.Set("TableDatas/TableAward", R"([{"Id": 1, "Key": "lucky_cat_rp", "AwardMax": 3}])");
    // A null from a table not yet loaded must not count as the built map, or the same lookup would
    // still give null after the load below.
    EXPECT_EQ(AwardUtils::TableItem_lucky_cat_rp(), nullptr);
    TableManager::LoadTableSync<AwardTableDataItem>();
    ASSERT_NE(AwardUtils::TableItem_lucky_cat_rp(), nullptr);
    EXPECT_EQ(AwardUtils::TableItem_lucky_cat_rp()->AwardMax, 3.f);
}

TEST_F(AwardUtilsTest, ShippedTableHasEveryNamedKey) {
    UseShippedAssets();
    TableManager::LoadTableSync<AwardTableDataItem>();
    // Without the count, an empty key list would let the loop below pass without checking
    // anything.
    ASSERT_EQ(AwardUtils::NamedKeys().size(), 21u);
    for (const std::string& key : AwardUtils::NamedKeys())
        EXPECT_NE(AwardUtils::GetAwardByKey(key), nullptr) << key;
    EXPECT_NE(AwardUtils::TableItem_cat_special_panda(), nullptr);
}

}  // namespace
