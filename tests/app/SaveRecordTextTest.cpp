// Every record the game saves writes, without a JSON tree, exactly the bytes
// the nlohmann dump of its to_json wrote: a save file of the old code loads
// and is written back unchanged, so old and new saves are interchangeable.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "economy/CatStoData.h"
#include "economy/FishStoData.h"
#include "host/RedStoData.h"
#include "settings/SettingStoData.h"
#include "time/TimerStorageData.h"

namespace {

using namespace Nimbra;

// The record goes through ordered_json because it keeps keys in the order to_json adds them, where
// plain nlohmann::json would sort them by name. The dump arguments give one compact line (indent
// -1), leave non-ASCII text unescaped, and replace invalid UTF-8 instead of throwing.
template <class T>
std::string TreeText(const T& record) {
    nlohmann::ordered_json json = record;
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
std::string DirectText(const T& record) {
    std::string out = "stale text the writer must append to";
    out.clear();
    WriteJson(out, record);
    return out;
}

template <class T>
void ExpectSameText(const T& record) {
    EXPECT_EQ(DirectText(record), TreeText(record));
}

CatStoData FullYard() {
    CatStoData cat;
    cat.CatLevel = 12;
    cat.CatteryLevel = 7;
    cat.TopIndex = 12;
    cat.WildCatNum = 3;
    // The largest 32-bit int, so all ten digits must come out.
    cat.MergeNum = 2147483647;
    // Twelve entries bring in two-digit keys, where numeric and text order part ways: 2 comes
    // before 10 as a number but after "10" as text.
    for (int i = 1; i <= 12; ++i) cat.CatPool[i] = i;
    cat.CatBuyNumDict = {{1, 40}, {12, 1}};
    cat.AwardDict = {{0, 1}, {100, 5}};
    cat.TodayOfflineSec = 86400;
    cat.LastUpdateTicks = 639156384000000000;
    return cat;
}

TEST(SaveRecordTextTest, EveryRecordWritesWhatTheTreeDumped) {
    ExpectSameText(CatStoData{});
    ExpectSameText(FullYard());
    ExpectSameText(FishStoData{});
    // A whole double keeps its ".0" (1000.0), while 1e21 is large enough to be written with an
    // exponent.
    ExpectSameText(FishStoData{1000.0, 1e21});
    // 0.1 + 0.2 is 0.30000000000000004, which needs 17 digits to read back as the same double.
    ExpectSameText(FishStoData{0.1 + 0.2, 123456.789});
    ExpectSameText(TimerStorageData{});
    // The first value is the largest signed 64-bit integer; a detour through double would round
    // it.
    ExpectSameText(TimerStorageData{9223372036854775807, 639156384000000000, 1, 2, 3, 366, 40});
    ExpectSameText(RedStoData{});
    ExpectSameText(RedStoData{99, 5, -1, 639156384000000000});
    ExpectSameText(SettingStoData{});
    ExpectSameText(SettingStoData{false, true, false});
}

TEST(SaveRecordTextTest, AnOldSaveFileLoadsAndIsWrittenBackUnchanged) {
    // As the tree-building code wrote them.
    const std::string cat =
        R"({"CatLevel":12,"CatteryLevel":7,"DisplayCatId":1,"WaitingCatId":1,"TopIndex":12,)"
        R"("WildCatNum":3,"WildCatMergeCounter":0,"MergeNum":5,"MouseNum":0,"AutoMergeNum":0,)"
        R"("MultipleOutputNum":0,"CatPool":{"1":1,"2":2,"3":4},"CatBuyNumDict":{"1":40},)"
        R"("CatHistoryNumDict":{},"AwardDict":{"100":5},"TodayOfflineSec":86400,)"
        R"("LastUpdateTicks":639156384000000000})";
    // Comparing with a literal pins the format itself: a change made to both to_json and WriteJson
    // would pass the test above but fail here.
    EXPECT_EQ(DirectText(nlohmann::ordered_json::parse(cat).get<CatStoData>()), cat);
    const std::string fish = R"({"Num":1000.0,"Acc":12345.678})";
    EXPECT_EQ(DirectText(nlohmann::ordered_json::parse(fish).get<FishStoData>()), fish);
    const std::string timer =
        R"({"TotalTicks":36000000000,"LastTicks":639156384000000000,"TodayTotalTicks":0,)"
        R"("OfflineTicks":600000000,"TotalDays":3,"LastDay":152,"LoginCount":9})";
    EXPECT_EQ(DirectText(nlohmann::ordered_json::parse(timer).get<TimerStorageData>()), timer);
}

}  // namespace
