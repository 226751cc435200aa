// The cat economy's core: the record, the waiting cat, prices, purchases,
// entering and removing cats, merges, the pair finder and level-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "EconomyTestWorld.h"
#include "engine/platform/Random.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "tables/TableManager.h"

namespace {

using namespace Nimbra;
using NimbraTest::CatRowDef;
using Dict = CatStoData::IntDict;

class CatManagerTest : public NimbraTest::EconomyTest {
protected:
    // The record in memory as saved.
    static nlohmann::ordered_json Json(const CatStoData& d) { return nlohmann::ordered_json(d); }
    // Compares the whole record, so a change that was not saved shows up whichever field it is in.
    // ASSERT_TRUE leaves this helper only; the calling test runs on after a missing file.
    void ExpectFileMatchesMemory() {
        auto file = FileJson("Cat");
        ASSERT_TRUE(file);
        EXPECT_EQ(*file, Json(Cats().Data()));
    }
};

TEST_F(CatManagerTest, NewPlayerOwnsCatOneUnderIndexOneAndTheRecordIsSavedInOrder) {
    Cats().LoadData();
    const CatStoData& d = Cats().Data();
    EXPECT_EQ(d.CatPool, (Dict{{1, 1}}));
    EXPECT_EQ(d.CatBuyNumDict, (Dict{{1, 1}}));
    EXPECT_EQ(d.CatHistoryNumDict, (Dict{{1, 1}}));
    // TopIndex is the next index to hand out, not the highest one in use.
    EXPECT_EQ(d.TopIndex, 2);
    // Level 1 buys only cat 1 in the shipped table, whose count is below its cap.
    EXPECT_EQ(d.WaitingCatId, 1);
    // The cat a new player starts with counts as a purchase, so the price has already grown once:
    // 100 × 1.12.
    EXPECT_EQ(Cats().GetCatPrice(1), 100 * 1.12);

    auto file = FileJson("Cat");
    ASSERT_TRUE(file);
    std::vector<std::string> keys;
    for (const auto& [key, value] : file->items()) keys.push_back(key);
    // The order of the keys in the file is checked too; a new field has to be added at its place
    // in this list.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "CatLevel", "CatteryLevel", "DisplayCatId", "WaitingCatId", "TopIndex",
                        "WildCatNum", "WildCatMergeCounter", "MergeNum", "MouseNum", "AutoMergeNum",
                        "MultipleOutputNum", "CatPool", "CatBuyNumDict", "CatHistoryNumDict",
                        "AwardDict", "TodayOfflineSec", "LastUpdateTicks"}));
    EXPECT_EQ((*file)["CatPool"], nlohmann::ordered_json::parse(R"({"1": 1})"));
    EXPECT_EQ((*file)["AwardDict"], nlohmann::ordered_json::object());
    EXPECT_EQ((*file)["LastUpdateTicks"].get<std::int64_t>(), Now());
    ExpectFileMatchesMemory();
    // The upload document carries the same record.
    ASSERT_FALSE(uploads.empty());
    // The record is a string inside the upload document, hence the second parse.
    auto doc = nlohmann::ordered_json::parse(uploads.back());
    EXPECT_EQ(nlohmann::ordered_json::parse(doc["Cat"].get<std::string>()), *file);
    EXPECT_GE(catEvents, 1);
}

TEST_F(CatManagerTest, RecordReadsBackAndSkipsWhatItCannotUse) {
    // The key x is no number, so that one entry is dropped and logged while its neighbours stay.
    // The load writes the record back, which is why file and memory agree at the end, without x
    // and Unknown.
    WriteFile("Cat", R"({"CatLevel": 3, "TopIndex": 9, "Unknown": true,
        "CatPool": {"4": 2, "x": 5, "8": 3}, "AwardDict": {"1000": 1}})");
    Cats().LoadData();
    const CatStoData& d = Cats().Data();
    EXPECT_EQ(d.CatLevel, 3);
    EXPECT_EQ(d.CatteryLevel, 1);  // absent: default
    EXPECT_EQ(d.CatPool, (Dict{{4, 2}, {8, 3}}));
    EXPECT_TRUE(log.HasPart("dict=CatPool; key=x"));
    EXPECT_TRUE(Cats().IsNormalProgressAwardReceived());
    ExpectFileMatchesMemory();
}

TEST_F(CatManagerTest, DamagedRecordIsKeptAsideAndThePlayerStartsAfresh) {
    // One value of the wrong type makes the whole record unusable, unlike a bad key in a
    // dictionary, which costs only that entry. The file is kept under another name and the game
    // goes on with a new player's record.
    WriteFile("Cat", R"({"CatLevel": "three"})");
    Cats().LoadData();
    EXPECT_EQ(Cats().Data().CatPool, (Dict{{1, 1}}));
    EXPECT_TRUE(std::filesystem::exists(SaveFile("Cat.damaged")));
}

TEST_F(CatManagerTest, TopIndexBelowAnOwnedIndexIsRaisedSoNoCatIsReplaced) {
    // With TopIndex 2, a later cat would in time be given index 5 and replace the one there. The
    // load raises it to the highest owned index plus one, 5 + 1 = 6.
    WriteFile("Cat", R"({"TopIndex": 2, "CatPool": {"1": 1, "5": 1}})");
    Cats().LoadData();
    EXPECT_EQ(Cats().TopIndex(), 6);
    EXPECT_TRUE(log.HasPart("CheckTopIndex; fail; TopIndex=2,next=6"));
    EXPECT_EQ(Cats().AddNewCat(1), 6);
    EXPECT_EQ(Cats().CurrentCatInSlot(), 3);
}

TEST_F(CatManagerTest, DataReadBeforeLoadLoadsTablesAndRecord) {
    // With the table instance reset, the first read further down, CatPool(), has to bring in both
    // the tables and the record.
    TableManager::ResetInstanceForTests();  // nothing loaded yet
    TableManager::SetTextSource([](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(std::filesystem::path(NIMBRA_ASSETS_DIR) / (path + ".json"));
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    EXPECT_EQ(Cats().CatPool(), (Dict{{1, 1}}));
    EXPECT_TRUE(Cats().IsLoaded());
    EXPECT_NE(Cats().GetCatteryTableDataItem(), nullptr);
}

TEST_F(CatManagerTest, PriceGrowsWithEachPurchaseUpToItsCap) {
    UseCats({{.Id = 1}, {.Id = 2, .Price = 100, .Grow = 1.5, .GrowMax = 3}});
    Cats().LoadData();
    // The price is 100 × 1.5 to the power of min(n, 3): 150, 225, 337.5, and still 337.5 after ten
    // purchases. Only the listed n are checked, each before the purchase that ends the round.
    const std::map<int, double> expected = {{0, 100}, {1, 150}, {2, 225}, {3, 337.5}, {10, 337.5}};
    for (int n = 0; n <= 10; ++n) {
        if (expected.count(n)) {
            EXPECT_DOUBLE_EQ(Cats().GetCatPrice(2), expected.at(n)) << n;
        }
        Cats().IncreaseCatBuyNum(2);
    }
    EXPECT_EQ(Cats().GetCatPriceText(2), "338");
    // An id without a row costs the largest double, so it never looks cheaper than a real cat.
    EXPECT_EQ(Cats().GetCatPrice(77), std::numeric_limits<double>::max());
}

// The scan exactly as described, one id at a time: the reference the
// manager's scan must agree with.
int ReferenceScan(int old, int min, int max, const std::function<bool(int)>& buyable) {
    // Starts right after the old id, even if that lies below min, so ids in between can be offered
    // too. The end comes with a buyable id, on reaching old again, or on passing max the second
    // time; the last two give min.
    int id = old + 1;
    int wraps = 0;
    int result = 0;
    for (;;) {
        if (id > max) {
            if (++wraps == 2) {
                result = min;
                break;
            }
            id = min;
        } else if (buyable(id)) {
            result = id;
            break;
        } else {
            ++id;
        }
        if (id == old) {
            result = min;
            break;
        }
    }
    // A range starting at 0 could otherwise give id 0; cat 1 takes its place.
    return result == 0 ? 1 : result;
}

TEST_F(CatManagerTest, WaitingCatScanSkipsCappedCatsAndFallsBackToTheLowestId) {
    // Level 1 buys 1..3, level 2 buys 4..6; every cat is capped at 2 purchases.
    std::vector<CatRowDef> rows;
    for (int id = 1; id <= 6; ++id)
        rows.push_back({.Id = id,
                        .Lv = id <= 3 ? 1 : 2,
                        .BuyMin = id <= 3 ? 1 : 4,
                        .BuyMax = id <= 3 ? 3 : 6,
                        .GrowMax = 2});
    UseCats(rows);
    Cats().LoadData();  // bought cat 1 once; waiting 2
    EXPECT_EQ(Cats().WaitingCatId(), 2);

    // In "old id is not offered again" the scan tries 3 (capped), passes max, tries 1 (capped) and
    // meets 2, so it returns min although 2 could be bought. In the far-below case it starts at 2,
    // which is buyable, and never reaches the range 4..6.
    struct Case {
        const char* name;
        int level, old;
        Dict bought;
        int expected;
    } cases[] = {
        {"next after the old id", 1, 1, {}, 2},
        {"capped cats are skipped", 1, 1, {{2, 2}}, 3},
        {"wraps to the range start", 1, 3, {{2, 2}}, 1},
        {"old id is not offered again", 1, 2, {{1, 2}, {3, 2}}, 1},
        {"all capped: the lowest id", 1, 2, {{1, 2}, {2, 2}, {3, 2}}, 1},
        {"old id below the new range, all capped", 2, 3, {{4, 2}, {5, 2}, {6, 2}}, 4},
        {"old id below the new range", 2, 3, {{4, 2}}, 5},
        {"old id far below: ids before the range count too", 2, 1, {}, 2},
    };
    for (const Case& c : cases) {
        auto& d = const_cast<CatStoData&>(Cats().Data());
        d.CatLevel = c.level;
        d.WaitingCatId = c.old;
        d.CatBuyNumDict = c.bought;
        EXPECT_EQ(Cats().GenNextWaitingCatId(), c.expected) << c.name;
        EXPECT_EQ(Cats().WaitingCatId(), c.expected) << c.name;
    }
}

TEST_F(CatManagerTest, WaitingCatScanAgreesWithTheOneByOneScanOnRandomTables) {
    // A fixed seed repeats the same 300 tables in every run, so a failing round can be reproduced.
    Engine::Random::Seed(99);
    UserManager::ClearUserIDForTests();  // saves stay in memory: no files
    for (int round = 0; round < 300; ++round) {
        // Sparse ids 1..30 with gaps, one level with a random range.
        const int min = Engine::Random::Range(0, 20);
        const int max = min + Engine::Random::Range(0, 12);
        std::vector<CatRowDef> rows;
        std::set<int> ids;
        for (int id = 1; id <= 30; ++id) {
            if (Engine::Random::Range(0, 3) == 0) continue;
            ids.insert(id);
            // GrowMax 1 caps a cat after a single purchase, so any entry in the purchase
            // dictionary means not buyable, as the lambda below assumes.
            rows.push_back({.Id = id, .Lv = 1, .BuyMin = min, .BuyMax = max, .GrowMax = 1});
        }
        UseCats(rows);
        // A new manager each round, so nothing kept from the former table is used; its load counts
        // a first purchase of cat 1, which is cleared below.
        CatManager::ResetInstanceForTests();
        Cats().LoadData();
        auto& d = const_cast<CatStoData&>(Cats().Data());
        d.CatBuyNumDict.clear();
        for (int id : ids)
            if (Engine::Random::Range(0, 2) == 0) d.CatBuyNumDict[id] = 1;
        d.WaitingCatId = Engine::Random::Range(0, 34);
        const int old = d.WaitingCatId;
        auto buyable = [&](int id) { return ids.count(id) && !d.CatBuyNumDict.count(id); };
        const int expected = ReferenceScan(old, min, max, buyable);
        EXPECT_EQ(Cats().GenNextWaitingCatId(), expected)
            << "round " << round << " old=" << old << " range=" << min << ".." << max;
    }
}

TEST_F(CatManagerTest, LevelWithoutRowFallsBackToCatOne) {
    Cats().LoadData();
    auto& d = const_cast<CatStoData&>(Cats().Data());
    d.CatLevel = 99;
    // A level without a row has the range 0..0, which both the scan and the random draw turn into
    // cat 1, with a log line each.
    EXPECT_EQ(Cats().GetBuyLevelMinMax(99), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(Cats().GenNextWaitingCatId(), 1);
    EXPECT_TRUE(log.Has("[KQ][CatManager]: GenNextWaitingCatId; levelMin = 0"));
    EXPECT_EQ(Cats().GetRandomCatIdInLevelRange().second, 1);
    EXPECT_TRUE(log.Has("[KQ][CatManager]: GetRandomCatIdInLevelRange; res = 0"));
}

TEST_F(CatManagerTest, PurchaseCountsEntersAndSaves) {
    UseCats({{.Id = 1, .BuyMin = 1, .BuyMax = 2, .GrowMax = 5}, {.Id = 2, .BuyMax = 2}});
    Cats().LoadData();
    const int before = catEvents;
    // The waiting cat is 2 after the load. Buying it moves the offer on: 3 lies past the range, so
    // the scan wraps to 1, bought once of five allowed.
    const auto [index, catId] = Cats().AddWaitingCat();
    EXPECT_EQ(index, 2);
    EXPECT_EQ(catId, 2);
    EXPECT_EQ(Cats().WaitingCatId(), 1);
    EXPECT_EQ(Cats().GetCatBuyNum(2), 1);
    EXPECT_EQ(Cats().GetCatHistoryNum(2), 1);
    EXPECT_TRUE(Cats().IsCatUnlock(2));
    EXPECT_FALSE(Cats().IsCatUnlock(3));
    EXPECT_EQ(Cats().CatPool(), (Dict{{1, 1}, {2, 2}}));
    EXPECT_EQ(Cats().TopIndex(), 3);
    EXPECT_EQ(catEvents, before + 1);
    ExpectFileMatchesMemory();

    // A merged cat counts in the history only.
    EXPECT_EQ(Cats().AddNewCat(2), 3);
    // Prices follow the purchase count, so merging makes no cat dearer.
    EXPECT_EQ(Cats().GetCatBuyNum(2), 1);
    EXPECT_EQ(Cats().GetCatHistoryNum(2), 2);
}

TEST_F(CatManagerTest, PoolIsFullAtTheSlotNumber) {
    SetGlobal("cattery_slot_num", "3");
    Cats().LoadData();
    EXPECT_EQ(Cats().CatSlotNum(), 3);
    Cats().AddNewCat(1);
    EXPECT_FALSE(Cats().IsPoolFull());
    Cats().AddNewCat(1);
    EXPECT_TRUE(Cats().IsPoolFull());
    EXPECT_EQ(Cats().CurrentCatInSlot(), 3);
}

TEST_F(CatManagerTest, RemovingACatSavesAndPublishesEvenWhenAbsent) {
    Cats().LoadData();
    const int wild = Cats().WildCatId();
    ASSERT_NE(wild, 0);
    // The wild count is raised by a call of its own; RemoveCat lowers it when the cat taken out is
    // wild.
    Cats().IncreaseWildCatNum();
    const int wildIndex = Cats().AddNewCat(wild);

    int events = catEvents;
    const auto file = FileText("Cat");
    // Moves the time stamp on; without it a rewritten file would read the same as the old one and
    // the save could not be seen.
    Advance(1);
    Cats().RemoveCat(42);
    EXPECT_EQ(catEvents, events + 1);
    EXPECT_NE(FileText("Cat"), file);  // written again (a new time stamp)

    Cats().RemoveCat(wildIndex);
    EXPECT_EQ(Cats().Data().WildCatNum, 0);
    EXPECT_EQ(Cats().CatPool(), (Dict{{1, 1}}));
    ExpectFileMatchesMemory();
}

TEST_F(CatManagerTest, FreeRandomCatTakesAnIndexButStaysOutOfThePool) {
    UseCats({{.Id = 1, .BuyMax = 3}, {.Id = 2, .BuyMax = 3}, {.Id = 3, .BuyMax = 3}});
    Cats().LoadData();
    const auto file = FileText("Cat");
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        const auto [index, id] = Cats().GetRandomCatIdInLevelRange();
        // Each draw uses up an index in memory, from 2 to 201, without saving, which is why the
        // next cat gets 202.
        EXPECT_EQ(index, 2 + i);
        drawn.insert(id);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));  // the range's max is never drawn
    EXPECT_EQ(Cats().CatPool(), (Dict{{1, 1}}));
    EXPECT_EQ(FileText("Cat"), file);
    EXPECT_EQ(Cats().AddNewCat(1), 202);  // the next save writes the counter
}

TEST_F(CatManagerTest, MergeResultIsAWeightedDrawAmongTheTargetLevel) {
    // MergeId names a level, not a cat: cat 6 points to 9 and gets nothing although a cat 9
    // exists, because no cat has level 9.
    UseCats({{.Id = 1, .Lv = 1, .MergeId = 2},
             {.Id = 2, .Lv = 2, .MergeId = 3},
             {.Id = 3, .Lv = 3, .MergeId = 0},
             {.Id = 4, .Lv = 3, .Type = 2},
             {.Id = 5, .Lv = 3},
             {.Id = 6, .Lv = 1, .MergeId = 9},
             {.Id = 7, .Lv = 1, .MergeId = 4},
             {.Id = 8, .Lv = 4, .Type = 2},
             {.Id = 9, .Lv = 4}});
    // The second and third values are the cat id and its weight. Level 3 holds cats 3, 4 and 5
    // with weights 90, 10 and 0.
    UseTrans(
        {{{1}, 3, 90, ""}, {{2}, 4, 10, ""}, {{3}, 5, 0, ""}, {{4}, 8, 0, ""}, {{5}, 9, 0, ""}});
    Cats().LoadData();

    EXPECT_EQ(Cats().GetMergedCatId(1), 2);  // a level of one cat without trans row
    EXPECT_EQ(Cats().GetMergedCatId(3), 0);  // MergeId 0
    EXPECT_EQ(Cats().GetMergedCatId(4), 0);  // special cats never merge
    EXPECT_EQ(Cats().GetMergedCatId(6), 0);  // level 9 has no cats
    EXPECT_EQ(Cats().GetMergedCatId(7), 0);  // every weight of level 4 is 0
    EXPECT_EQ(Cats().GetMergedCatId(77), 0);
    std::map<int, int> counts;
    for (int i = 0; i < 2000; ++i) ++counts[Cats().GetMergedCatId(2)];
    EXPECT_EQ(counts.count(5), 0u);  // weight 0
    EXPECT_EQ(counts[3] + counts[4], 2000);
    // 2000 × 10 / 100 = 200 is expected with a standard deviation of about 13, so the bounds are
    // some six deviations away and chance will hardly cross them.
    EXPECT_GT(counts[4], 120);  // about 200
    EXPECT_LT(counts[4], 300);
    EXPECT_TRUE(log.Has("[KQ][CatManager]: MergedId=2"));
}

TEST_F(CatManagerTest, PairFinderReturnsTheLowestDoubledIdButNeverWildCats) {
    Cats().LoadData();
    const int wild = Cats().WildCatId();
    auto& pool = const_cast<CatStoData&>(Cats().Data()).CatPool;
    // The order within the pair does not matter here, so pairs are compared as sets.
    auto asSet = [](std::pair<int, int> p) { return std::set<int>{p.first, p.second}; };

    // Ids 5 and 2 both occur twice. The lower id wins, so the result is 7 and 4, although id 5 has
    // the lowest index.
    pool = {{3, 5}, {7, 2}, {9, 5}, {4, 2}};
    EXPECT_EQ(asSet(Cats().FindSameCatIndexPair()), (std::set<int>{7, 4}));
    pool = {{1, wild}, {2, wild}, {3, 4}, {5, 6}};
    EXPECT_EQ(Cats().FindSameCatIndexPair(), (std::pair<int, int>{-1, -1}));
    pool = {{1, wild}, {2, wild}, {3, 40}, {5, 40}};
    EXPECT_EQ(asSet(Cats().FindSameCatIndexPair()), (std::set<int>{3, 5}));
    pool = {};
    EXPECT_EQ(Cats().FindSameCatIndexPair(), (std::pair<int, int>{-1, -1}));
}

TEST_F(CatManagerTest, LevelUpFollowsTheNewCatsLevel) {
    UseCats({{.Id = 1, .Lv = 1}, {.Id = 2, .Lv = 2}, {.Id = 3, .Lv = 2}, {.Id = 4, .Lv = 3}});
    Cats().LoadData();
    Cats().TryLevelup(2);
    EXPECT_EQ(Cats().CatLevel(), 2);
    EXPECT_EQ(Cats().DisplayCatId(), 2);
    Cats().TryLevelup(3);  // same level: shown, level kept
    EXPECT_EQ(Cats().CatLevel(), 2);
    EXPECT_EQ(Cats().DisplayCatId(), 3);
    const int events = catEvents;
    Cats().TryLevelup(1);  // lower: nothing
    EXPECT_EQ(Cats().DisplayCatId(), 3);
    EXPECT_EQ(catEvents, events);
    Cats().TryLevelup(50);
    EXPECT_TRUE(log.Has("[KQ][CatManager]: TryLevelup; td==null; id=50"));
    EXPECT_EQ(Cats().DisplayCatTd()->Id, 3);
    ExpectFileMatchesMemory();
}

TEST_F(CatManagerTest, GalleryListsAreSortedAndTheWildKindIsKnown) {
    Cats().LoadData();
    const auto& all = Cats().GalleryCatList();
    // These figures describe the shipped cat table, so they change along with it.
    ASSERT_EQ(all.size(), 34u);
    EXPECT_TRUE(
        std::is_sorted(all.begin(), all.end(), [](auto* a, auto* b) { return a->Id < b->Id; }));
    std::vector<int> special;
    for (auto* row : Cats().SpecialGalleryCatList()) special.push_back(row->Id);
    EXPECT_EQ(special, (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(Cats().WildCatId(), 201);
    EXPECT_EQ(Cats().GetTransTableDataItemByCatId(101)->Weight, 3);
    EXPECT_EQ(Cats().GetTransTableDataItemByCatId(1), nullptr);
    // The last row of level 1 (the wild cat's) gives the level's buy range.
    EXPECT_EQ(Cats().GetBuyLevelMinMax(1), (std::pair<int, int>{1, 1}));
}

}  // namespace
