// The red-packet counters: their bounds, the day check on creation, saving
// after every change and adopting the host's save set.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EventCounter.h"
#include "TestHost.h"
#include "engine/time/WallClock.h"
#include "host/ClientDataManager.h"
#include "storage/RecordChecks.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Nimbra::ClientDataManager;
using Nimbra::RedStoData;
using Nimbra::StorageHelper;

// Takes the counter singleton through creation, changes and downloads, using a temporary save
// folder and a clock that moves only when a test sets it. The stored record is read when the
// instance is created, so a test that needs an earlier run writes the file and sets the clock
// before it first calls Instance(). Results are then compared between the live counters, the file
// read back by Stored() and the change event.
constexpr int64_t kMinute = 60 * Engine::kTicksPerSecond;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;
// Midnight at the start of the day, so kToday - kMinute is 23:59 of the day before.
const int64_t kToday = Engine::WallClock::TicksFromCivil(2026, 12, 22);

// Gives each test its own folder, clock and manager. The manager, storage and user state are
// static and would otherwise leak from one test into the next.
class ClientDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageHelper::ResetForTests();
        Nimbra::UserManager::ResetForTests();
        Nimbra::StorageManager::SetPersistentDataPath(dir.path());
        ClientDataManager::ResetInstanceForTests();
        auto clock = std::make_unique<Engine::ManualWallClock>(kToday + 10 * kHour);
        // The raw pointer must be taken before the move, which leaves the unique_ptr empty. The
        // clock source owns the object from then on.
        _clock = clock.get();
        Engine::WallClock::SetSource(std::move(clock));
    }
    void TearDown() override {
        ClientDataManager::ResetInstanceForTests();
        // Gives up the manual clock, so _clock must not be used after this point.
        Engine::WallClock::SetSource(nullptr);
        StorageHelper::ResetForTests();
        Nimbra::UserManager::ResetForTests();
    }

    // Writes `record` as the stored "RedSto" of the current user, as an earlier run would.
    void StoreEarlierRun(const RedStoData& record) {
        nlohmann::ordered_json json = record;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(
            Nimbra::StorageManager::Save(Nimbra::UserManager::UserID(), "RedSto", json.dump()));
    }

    // Reads the file itself and not the manager's memory, so it shows what really was saved. Empty
    // when there is no file; text that is not valid JSON throws.
    std::optional<RedStoData> Stored() {
        auto text =
            Nimbra::StorageManager::LoadFromLocalFile(Nimbra::UserManager::UserID(), "RedSto");
        if (!text) return std::nullopt;
        return nlohmann::ordered_json::parse(*text).get<RedStoData>();
    }

    int64_t Now() const { return _clock->NowTicks(); }
    void SetNow(int64_t ticks) { _clock->Set(ticks); }
    void Advance(int64_t ticks) { _clock->Set(Now() + ticks); }

    NimbraTest::LogCapture log;
    NimbraTest::TempDir dir;
    // Not owned; valid from SetUp until TearDown replaces the source.
    Engine::ManualWallClock* _clock = nullptr;
};

TEST_F(ClientDataManagerTest, FirstRunStartsAtZeroStampedNow) {
    const RedStoData& data = ClientDataManager::Instance().Data();
    EXPECT_EQ(data.MissionRpNum, 0);
    EXPECT_EQ(data.ReceiveRpNum, 0);
    EXPECT_EQ(data.SkyRpNum, 0);
    EXPECT_EQ(data.LastUpdateTicks, Now());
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
    // The calendar day decides, not the time elapsed: two minutes across midnight reset the
    // counts, while eight hours within one day do not.
    const Case cases[] = {
        {"yesterday 23:59, today 00:01", kToday - kMinute, kToday + kMinute, true},
        {"earlier today", kToday + kHour, kToday + 9 * kHour, false},
        {"exactly midnight", kToday, kToday + kHour, false},
        {"a week ago", kToday - 7 * kDay, kToday, true},
        {"later than the clock (set back)", kToday + 20 * kHour, kToday + kHour, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The day check runs on creation, so each case needs a new instance, made after its record
        // is stored and the clock is set.
        ClientDataManager::ResetInstanceForTests();
        StoreEarlierRun(
            {.MissionRpNum = 5, .ReceiveRpNum = 3, .SkyRpNum = 7, .LastUpdateTicks = c.savedAt});
        SetNow(c.startedAt);
        const ClientDataManager& red = ClientDataManager::Instance();
        // The mission count is not a daily one and survives the change of day.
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
    // Created after the decrement above, so only the 120 increments are counted.
    NimbraTest::EventCounter<ClientDataManager::RedDataChangeEvent> changes;
    for (int i = 0; i < 120; ++i) red.IncMissionRpNum();
    EXPECT_EQ(red.MissionRpNum(), 99);
    EXPECT_EQ(changes.count, 120);  // also when the count is already at its bound
    red.DecMissionRpNum();
    // Gives 98 because the 21 increments past the bound were dropped, not remembered.
    EXPECT_EQ(red.MissionRpNum(), 98);
}

TEST_F(ClientDataManagerTest, EveryChangeIsSavedWithItsTimeThenAnnounced) {
    ClientDataManager& red = ClientDataManager::Instance();
    // Filled from the file inside the handler, so it holds the new time only if saving came before
    // the announcement.
    int64_t storedWhenAnnounced = 0;
    NimbraTest::EventCounter<ClientDataManager::RedDataChangeEvent> changes(
        [&] { storedWhenAnnounced = Stored()->LastUpdateTicks; });
    int expectedChanges = 0;
    struct Step {
        const char* name;
        void (ClientDataManager::*op)();
        // Only the three counts are compared; the trailing 0 fills the time field, which is
        // checked against the clock instead.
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
        // Each step gets a time of its own; otherwise a skipped save would go unnoticed behind the
        // previous, equal stamp.
        Advance(kMinute);
        (red.*s.op)();
        auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->MissionRpNum, s.expected.MissionRpNum);
        EXPECT_EQ(stored->ReceiveRpNum, s.expected.ReceiveRpNum);
        EXPECT_EQ(stored->SkyRpNum, s.expected.SkyRpNum);
        EXPECT_EQ(stored->LastUpdateTicks, Now());
        EXPECT_EQ(red.Data().LastUpdateTicks, Now());
        // The decrement at 0 counts too: it changes no number but is still saved and announced.
        EXPECT_EQ(changes.count, ++expectedChanges);
        EXPECT_EQ(storedWhenAnnounced, Now());
    }
    // Pins the exact text, including the order of the fields.
    EXPECT_EQ(StorageHelper::CachedText("RedSto"),
              R"({"MissionRpNum":0,"ReceiveRpNum":1,"SkyRpNum":1,"LastUpdateTicks":)" +
                  std::to_string(Now()) + "}");
}

TEST_F(ClientDataManagerTest, LeftCountsAreTheDailyLimitsMinusTheCountsUnclamped) {
    ClientDataManager& red = ClientDataManager::Instance();
    EXPECT_EQ(red.LeftReceiveRpNum(), 10);
    EXPECT_EQ(red.LeftSkyRpNum(), 20);
    for (int i = 0; i < 20; ++i) red.IncSkyRpNum();
    EXPECT_EQ(red.LeftSkyRpNum(), 0);
    red.IncSkyRpNum();
    // 21 used of 20 gives -1, so callers must test for zero or less, not for equality with zero.
    EXPECT_EQ(red.LeftSkyRpNum(), -1);
    for (int i = 0; i < 10; ++i) red.IncReceiveRpNum();
    EXPECT_EQ(red.LeftReceiveRpNum(), 0);
}

TEST_F(ClientDataManagerTest, ExtremeStoredCountsNeverOverflow) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Stamped with the current time so that the day check does not clear the extreme counts before
    // they are used.
    StoreEarlierRun(
        {.MissionRpNum = kMin, .ReceiveRpNum = kMax, .SkyRpNum = kMax, .LastUpdateTicks = Now()});
    ClientDataManager& red = ClientDataManager::Instance();
    red.IncSkyRpNum();
    red.IncReceiveRpNum();
    red.DecMissionRpNum();
    // Clamped on reading to a bound that leaves room for play.
    constexpr int32_t kBound = Nimbra::RecordChecks::kMaxCount;
    EXPECT_EQ(red.SkyRpNum(), kBound + 1);
    EXPECT_EQ(red.ReceiveRpNum(), kBound + 1);
    // The negative count is no longer there after reading, and the decrement stops at 0 instead of
    // wrapping around.
    EXPECT_EQ(red.MissionRpNum(), 0);
    EXPECT_EQ(red.LeftSkyRpNum(), 20 - kBound - 1);
}

TEST_F(ClientDataManagerTest, DamagedSaveStartsFromTheDefaultRecord) {
    // One field of the wrong type is enough to reject the whole record, which is then stamped with
    // the time of creation.
    ASSERT_TRUE(Nimbra::StorageManager::Save(Nimbra::UserManager::UserID(), "RedSto",
                                             R"({"MissionRpNum":"many"})"));
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 0);
    EXPECT_EQ(ClientDataManager::Instance().Data().LastUpdateTicks, Now());
}

TEST_F(ClientDataManagerTest, DownloadAdoptsTheHostRecordAndSavesIt) {
    ClientDataManager& red = ClientDataManager::Instance();
    red.IncSkyRpNum();
    // Separates the time of the download from that of the increment, so the stamp checked at the
    // end can only come from adopting the record.
    Advance(kHour);
    NimbraTest::EventCounter<ClientDataManager::RedDataChangeEvent> changes;
    // The set maps each key to a record that is itself JSON text, hence the escaped quotes.
    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(
        R"({"RedSto":"{\"MissionRpNum\":12,\"SkyRpNum\":4,\"LastUpdateTicks\":1}"})"));
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(red.MissionRpNum(), 12);
    // The host's 4 replaces the local 1 and is not added to it. It also stays despite the record's
    // very old time, so adopting does not run the day check.
    EXPECT_EQ(red.SkyRpNum(), 4);
    EXPECT_EQ(red.ReceiveRpNum(), 0);
    EXPECT_EQ(Stored()->MissionRpNum, 12);
    EXPECT_EQ(Stored()->LastUpdateTicks, Now());
}

TEST_F(ClientDataManagerTest, EachInstanceListensToDownloadsOnlyWhileItLives) {
    ClientDataManager::Instance();
    ClientDataManager::ResetInstanceForTests();
    // The old instance is gone and must not be called.
    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(R"({"RedSto":"{\"MissionRpNum\":3}"})"));
    ClientDataManager& red = ClientDataManager::Instance();
    // The mission count suits this check: the record has no time, and a day reset would not touch
    // this count.
    EXPECT_EQ(red.MissionRpNum(), 3);  // loaded from the cache
    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(R"({"RedSto":"{\"MissionRpNum\":8}"})"));
    EXPECT_EQ(red.MissionRpNum(), 8);
}

TEST_F(ClientDataManagerTest, TheHostsSaveSetReachesTheCountersThroughTheBridge) {
    ClientDataManager& red = ClientDataManager::Instance();
    // Here the set arrives as a host message with the records under "msg", not through a direct
    // call to the storage helper.
    NimbraTest::TestHost::ReplyNow("OnLoadUserData",
                                   R"({"type":20005,"msg":{"RedSto":"{\"MissionRpNum\":6}"}})");
    EXPECT_EQ(red.MissionRpNum(), 6);
    EXPECT_EQ(Stored()->MissionRpNum, 6);
}

TEST_F(ClientDataManagerTest, DownloadWithoutOrWithAnUnreadableRecordKeepsTheCounters) {
    ClientDataManager& red = ClientDataManager::Instance();
    red.IncMissionRpNum();
    red.IncSkyRpNum();
    // In turn: a set without this record, a list where an object belongs, and text where a number
    // belongs.
    for (const char* set : {R"({"Gold":"{\"Fish\":3.0}"})", R"({"RedSto":"[1]"})",
                            R"({"RedSto":"{\"SkyRpNum\":\"x\"}"})"}) {
        SCOPED_TRACE(set);
        // The update as a whole still succeeds; one unreadable record does not make it fail. The
        // counters are not restored between rounds, so damage from any set would also show in
        // later ones.
        ASSERT_TRUE(StorageHelper::UpdateServerStorageData(set));
        EXPECT_EQ(red.MissionRpNum(), 1);
        EXPECT_EQ(red.SkyRpNum(), 1);
    }
}

}  // namespace
