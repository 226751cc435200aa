// The red-packet counters: their bounds, the day check on creation, saving
// after every change and adopting the host's save set.
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "host/ClientDataManager.h"
#include "host/RedClock.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Nimbra::ClientDataManager;
using Nimbra::RedStoData;
using Nimbra::StorageHelper;
namespace RedClock = Nimbra::RedClock;

constexpr int64_t kHour = 3600 * RedClock::TicksPerSecond;
constexpr int64_t kMinute = 60 * RedClock::TicksPerSecond;
// 2026-12-22 00:00 local, in ticks since year 1.
constexpr int64_t kToday = 639'334'944'000'000'000;
static_assert(kToday % RedClock::TicksPerDay == 0);

class ClientDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageHelper::ResetForTests();
        Nimbra::UserManager::ResetForTests();
        Nimbra::StorageManager::SetPersistentDataPath(dir.path());
        ClientDataManager::ResetInstanceForTests();
        RedClock::SetSourceForTests([this] { return now; });
    }
    void TearDown() override {
        ClientDataManager::ResetInstanceForTests();
        RedClock::SetSourceForTests({});
        StorageHelper::ResetForTests();
        Nimbra::UserManager::ResetForTests();
    }

    // Writes `record` as the stored "RedSto" of the current user, as an earlier run would.
    void StoreEarlierRun(const RedStoData& record) {
        nlohmann::ordered_json json = record;
        ASSERT_TRUE(
            Nimbra::StorageManager::Save(Nimbra::UserManager::UserID(), "RedSto", json.dump()));
    }

    std::optional<RedStoData> Stored() {
        auto text =
            Nimbra::StorageManager::LoadFromLocalFile(Nimbra::UserManager::UserID(), "RedSto");
        if (!text) return std::nullopt;
        return nlohmann::ordered_json::parse(*text).get<RedStoData>();
    }

    NimbraTest::LogCapture log;
    NimbraTest::TempDir dir;
    int64_t now = kToday + 10 * kHour;
};

TEST_F(ClientDataManagerTest, FirstRunStartsAtZeroStampedNow) {
    const RedStoData& data = ClientDataManager::Instance().Data();
    EXPECT_EQ(data.MissionRpNum, 0);
    EXPECT_EQ(data.ReceiveRpNum, 0);
    EXPECT_EQ(data.SkyRpNum, 0);
    EXPECT_EQ(data.LastUpdateTicks, now);
    EXPECT_EQ(ClientDataManager::Instance().StoKey, "RedSto");
    EXPECT_FALSE(Stored());  // creation alone saves nothing
}

TEST_F(ClientDataManagerTest, DayCheckResetsTheDailyCountsOnlyOnANewDay) {
    struct Case {
        const char* name;
        int64_t savedAt;
        int64_t startedAt;
        bool reset;
    };
    const Case cases[] = {
        {"yesterday 23:59, today 00:01", kToday - kMinute, kToday + kMinute, true},
        {"earlier today", kToday + kHour, kToday + 9 * kHour, false},
        {"exactly midnight", kToday, kToday + kHour, false},
        {"a week ago", kToday - 7 * RedClock::TicksPerDay, kToday, true},
        {"later than now (clock set back)", kToday + 20 * kHour, kToday + kHour, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientDataManager::ResetInstanceForTests();
        StoreEarlierRun(
            {.MissionRpNum = 5, .ReceiveRpNum = 3, .SkyRpNum = 7, .LastUpdateTicks = c.savedAt});
        now = c.startedAt;
        const ClientDataManager& red = ClientDataManager::Instance();
        EXPECT_EQ(red.MissionRpNum(), 5);
        EXPECT_EQ(red.ReceiveRpNum(), c.reset ? 0 : 3);
        EXPECT_EQ(red.SkyRpNum(), c.reset ? 0 : 7);
        // The reset itself is not saved.
        EXPECT_EQ(Stored()->SkyRpNum, 7);
    }
}

TEST_F(ClientDataManagerTest, MissionCountStaysWithinZeroAndNinetyNine) {
    ClientDataManager& red = ClientDataManager::Instance();
    red.DecMissionRpNum();
    EXPECT_EQ(red.MissionRpNum(), 0);
    for (int i = 0; i < 120; ++i) red.IncMissionRpNum();
    EXPECT_EQ(red.MissionRpNum(), 99);
    red.DecMissionRpNum();
    EXPECT_EQ(red.MissionRpNum(), 98);
}

TEST_F(ClientDataManagerTest, EveryChangeIsSavedWithItsTime) {
    ClientDataManager& red = ClientDataManager::Instance();
    struct Step {
        const char* name;
        void (ClientDataManager::*op)();
        RedStoData expected;
    };
    const Step steps[] = {
        {"IncMissionRpNum", &ClientDataManager::IncMissionRpNum, {1, 0, 0, 0}},
        {"IncSkyRpNum", &ClientDataManager::IncSkyRpNum, {1, 0, 1, 0}},
        {"IncReceiveRpNum", &ClientDataManager::IncReceiveRpNum, {1, 1, 1, 0}},
        {"DecMissionRpNum", &ClientDataManager::DecMissionRpNum, {0, 1, 1, 0}},
        {"DecMissionRpNum at 0", &ClientDataManager::DecMissionRpNum, {0, 1, 1, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        now += kMinute;
        (red.*s.op)();
        auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->MissionRpNum, s.expected.MissionRpNum);
        EXPECT_EQ(stored->ReceiveRpNum, s.expected.ReceiveRpNum);
        EXPECT_EQ(stored->SkyRpNum, s.expected.SkyRpNum);
        EXPECT_EQ(stored->LastUpdateTicks, now);
        EXPECT_EQ(red.Data().LastUpdateTicks, now);
    }
    EXPECT_EQ(StorageHelper::CachedText("RedSto"),
              R"({"MissionRpNum":0,"ReceiveRpNum":1,"SkyRpNum":1,"LastUpdateTicks":)" +
                  std::to_string(now) + "}");
}

TEST_F(ClientDataManagerTest, LeftCountsAreTheDailyLimitsMinusTheCountsUnclamped) {
    ClientDataManager& red = ClientDataManager::Instance();
    EXPECT_EQ(red.LeftReceiveRpNum(), 10);
    EXPECT_EQ(red.LeftSkyRpNum(), 20);
    for (int i = 0; i < 20; ++i) red.IncSkyRpNum();
    EXPECT_EQ(red.LeftSkyRpNum(), 0);
    red.IncSkyRpNum();
    EXPECT_EQ(red.LeftSkyRpNum(), -1);
    for (int i = 0; i < 10; ++i) red.IncReceiveRpNum();
    EXPECT_EQ(red.LeftReceiveRpNum(), 0);
}

TEST_F(ClientDataManagerTest, ExtremeStoredCountsNeverOverflow) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    StoreEarlierRun(
        {.MissionRpNum = kMin, .ReceiveRpNum = kMax, .SkyRpNum = kMax, .LastUpdateTicks = now});
    ClientDataManager& red = ClientDataManager::Instance();
    red.IncSkyRpNum();
    red.IncReceiveRpNum();
    red.DecMissionRpNum();
    EXPECT_EQ(red.SkyRpNum(), kMax);
    EXPECT_EQ(red.ReceiveRpNum(), kMax);
    EXPECT_EQ(red.MissionRpNum(), 0);
    EXPECT_EQ(red.LeftSkyRpNum(), 20 - kMax);
}

TEST_F(ClientDataManagerTest, DamagedSaveStartsFromTheDefaultRecord) {
    ASSERT_TRUE(Nimbra::StorageManager::Save(Nimbra::UserManager::UserID(), "RedSto",
                                             R"({"MissionRpNum":"many"})"));
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 0);
    EXPECT_EQ(ClientDataManager::Instance().Data().LastUpdateTicks, now);
}

TEST_F(ClientDataManagerTest, DownloadAdoptsTheHostRecordAndSavesIt) {
    ClientDataManager& red = ClientDataManager::Instance();
    red.IncSkyRpNum();
    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(
        R"({"RedSto":"{\"MissionRpNum\":12,\"SkyRpNum\":4,\"LastUpdateTicks\":1}"})"));
    now += kHour;
    red.OnDownloadStorage();
    EXPECT_EQ(red.MissionRpNum(), 12);
    EXPECT_EQ(red.SkyRpNum(), 4);
    EXPECT_EQ(red.ReceiveRpNum(), 0);
    EXPECT_EQ(Stored()->MissionRpNum, 12);
    EXPECT_EQ(Stored()->LastUpdateTicks, now);
}

TEST_F(ClientDataManagerTest, DownloadWithoutOrWithAnUnreadableRecordKeepsTheCounters) {
    ClientDataManager& red = ClientDataManager::Instance();
    red.IncMissionRpNum();
    red.IncSkyRpNum();
    for (const char* set : {R"({"Gold":"{\"Fish\":3.0}"})", R"({"RedSto":"[1]"})",
                            R"({"RedSto":"{\"SkyRpNum\":\"x\"}"})"}) {
        SCOPED_TRACE(set);
        ASSERT_TRUE(StorageHelper::UpdateServerStorageData(set));
        red.OnDownloadStorage();
        EXPECT_EQ(red.MissionRpNum(), 1);
        EXPECT_EQ(red.SkyRpNum(), 1);
    }
}

}  // namespace

namespace {

TEST(RedClockTest, SystemTicksAreLocalTimeSinceYearOne) {
    Nimbra::RedClock::SetSourceForTests({});
    const std::time_t before = std::time(nullptr);
    const int64_t ticks = Nimbra::RedClock::NowTicks();
    std::tm local{};
    localtime_r(&before, &local);
    const int64_t secondsOfDay =
        (ticks - Nimbra::RedClock::MidnightOf(ticks)) / Nimbra::RedClock::TicksPerSecond;
    const int64_t expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    EXPECT_NEAR(static_cast<double>(secondsOfDay), static_cast<double>(expected), 2.0);
    // 2020-01-01 and 2100-01-01 bound any plausible now.
    EXPECT_GT(ticks, 637'134'336'000'000'000);
    EXPECT_LT(ticks, 662'380'416'000'000'000);
}

}  // namespace
