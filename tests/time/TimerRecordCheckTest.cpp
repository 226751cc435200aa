// The timer record read from hostile save texts: sums near the 64-bit limit,
// counters at the 32-bit limit and clocks outside any believable era.
#include <gtest/gtest.h>

#include <cstdint>

#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"
#include "storage/RecordChecks.h"
#include "storage/StorageHelper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"

namespace {

using namespace Nimbra;

// Unlike a fixture that starts the service in SetUp, this one leaves the start to StartWith,
// because each test needs its own save text on disk first.
class TimerRecordCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageManager::SetPersistentDataPath(_dir.path());
        StorageHelper::ResetForTests();
        UserManager::ResetForTests();
    }
    void TearDown() override {
        TimerManager::ResetForTests();
        TimerExecuter::ResetInstanceForTests();
        StorageHelper::ResetForTests();
    }
    // Starts the service over the given save text and may be called repeatedly within one test.
    // The file is written first and the caches are emptied before Init, which would otherwise not
    // read the new text. The folder is created by hand because no save has made it yet.
    void StartWith(const std::string& record) {
        std::filesystem::create_directories(_dir.path() / "Save/user1");
        std::ofstream(_dir.path() / "Save/user1/TimerStorageData") << record;
        TimerManager::ResetForTests();
        TimerExecuter::ResetInstanceForTests();
        StorageHelper::ResetForTests();
        TimerManager::Init();
    }
    static const TimerStorageData& Data() { return TimerExecuter::Instance().StorageData(); }
    static std::int64_t Now() { return Engine::WallClock::NowTicks(); }

    NimbraTest::LogCapture _log;
    NimbraTest::TempDir _dir;
    Engine::Runtime _runtime;
    Engine::ScopedWallClock _clock{std::make_unique<Engine::ManualWallClock>(
        Engine::WallClock::TicksFromCivil(2026, 3, 10) + 12 * 3600 * Engine::kTicksPerSecond)};
};

TEST_F(TimerRecordCheckTest, SumsAndCountersNearTheLimitsAreClampedAndPlayDoesNotOverflow) {
    // The record has no LastTicks, so this start can add no time away and the negative offline sum
    // shows up as exactly 0.
    StartWith(R"({"TotalTicks":9223372036854775807,"TodayTotalTicks":9223372036854775000,
        "OfflineTicks":-9223372036854775807,"TotalDays":2147483647,"LastDay":900,
        "LoginCount":2147483647})");
    EXPECT_EQ(Data().TotalTicks, RecordChecks::kMaxDurationTicks);
    EXPECT_EQ(Data().OfflineTicks, 0);
    // The count is clamped first and then raised by this start's login, so the limit must leave
    // room above it for normal counting.
    EXPECT_EQ(Data().LoginCount, RecordChecks::kMaxCount + 1);
    for (int i = 0; i < 3; ++i) TimerExecuter::Instance().Tick(1.0f);
    // Three played seconds add 30,000,000 ticks on top of the clamped sum; from the raw 64-bit
    // maximum the same addition would overflow, which is undefined for signed integers.
    EXPECT_GT(Data().TotalTicks, RecordChecks::kMaxDurationTicks);
    EXPECT_EQ(Data().TotalDays, RecordChecks::kMaxCount + 1);  // the day changed from 366
    EXPECT_EQ(Data().LastDay, 69);
}

TEST_F(TimerRecordCheckTest, TimeAwayCountsOnlyBetweenBelievableClocks) {
    struct Case {
        const char* name;
        std::int64_t lastTicks;
        std::int64_t offlineTicks;
    };
    const std::int64_t hour = 3600 * Engine::kTicksPerSecond;
    // Each record carries 0 offline ticks, so the expected value is just what this start credits.
    // Only the first case has both clocks in a believable era and in the right order.
    const Case cases[] = {
        {"an hour ago", Now() - hour, hour},
        {"in the future", Now() + hour, 0},
        {"before 2000", Engine::WallClock::TicksFromCivil(1999, 12, 31), 0},
        {"near the 64-bit limit", std::numeric_limits<std::int64_t>::max() - 5, 0},
        {"negative", -hour, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The doubled braces are fmt's escape for the literal braces of the JSON text.
        StartWith(fmt::format(R"({{"LastTicks":{},"OfflineTicks":0}})", c.lastTicks));
        EXPECT_EQ(Data().OfflineTicks, c.offlineTicks);
    }
    // A wall clock that is itself before 2000 credits nothing either.
    Engine::WallClock::Shift(-40.0 * 366 * 86'400);
    StartWith(fmt::format(R"({{"LastTicks":{}}})", Now() - hour));
    EXPECT_EQ(Data().OfflineTicks, 0);
    EXPECT_TRUE(_log.HasPart("clock not believable, no time away counted"));
}

}  // namespace
