/*
 * Drives the timer service through several process lives and checks the record it keeps of logins,
 * days, play time and time away. Play time comes from the seconds given to Tick or from the
 * runtime's frames, while the last-seen time and the calendar day come from a manual wall clock,
 * so a test can move one without the other. StartProcess drops the state in memory but leaves the
 * save files, so a later start sees only what an earlier save wrote. The last tests cover records
 * sent by the host and the static facade over the executer.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageHelper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"

namespace {

using namespace Nimbra;

// SetUp already performs the first start, so each test begins with a login count of 1 and no save
// file.
class TimerBookkeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageManager::SetPersistentDataPath(_dir.path());
        StorageHelper::ResetForTests();
        StorageHelper::SetUploadSink([this](const std::string& doc) { _uploads.push_back(doc); });
        UserManager::ResetForTests();
        StartProcess();
    }
    void TearDown() override {
        TimerManager::ResetForTests();
        TimerExecuter::ResetInstanceForTests();
        StorageHelper::ResetForTests();
    }
    // A fresh process: a new executer, an empty save cache, the same files.
    void StartProcess() {
        TimerManager::ResetForTests();
        TimerExecuter::ResetInstanceForTests();
        StorageHelper::ResetForTests();
        StorageHelper::SetUploadSink([this](const std::string& doc) { _uploads.push_back(doc); });
        // Init comes after the resets so that it reads the record from the file, as a new process
        // would, and not from a cache left by the previous start.
        TimerManager::Init();
    }
    static TimerExecuter& Exec() { return TimerExecuter::Instance(); }
    const TimerStorageData& Data() { return Exec().StorageData(); }
    static std::int64_t Now() { return Engine::WallClock::NowTicks(); }
    static void Advance(double seconds) { Engine::WallClock::Shift(seconds); }
    std::string SavedText() {
        std::ifstream in(_dir.path() / "Save" / "user1" / "TimerStorageData");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Saved() { return std::filesystem::exists(_dir.path() / "Save/user1/TimerStorageData"); }

    NimbraTest::LogCapture _log;
    NimbraTest::TempDir _dir;
    Engine::Runtime _runtime;  // holds the executer's scene object
    std::vector<std::string> _uploads;
    // One minute before midnight on day 31 + 28 + 10 = 69 of the year, so Advance(61) lands on day
    // 70.
    Engine::ScopedWallClock _clock{
        std::make_unique<Engine::ManualWallClock>(LocalTicks(2026, 3, 10, 23, 59, 0))};
};

// A repeated Init must not count as a login or as time away, although a saved last frame lies 60 s
// back by then.
TEST_F(TimerBookkeepingTest, FirstStartCountsALoginAndNoTimeAway) {
    EXPECT_EQ(TimerManager::LoginCount(), 1);
    EXPECT_EQ(TimerManager::OfflineSeconds(), 0);
    EXPECT_FALSE(Saved());  // the first save follows play
    TimerManager::SaveOnExit();
    Advance(60);
    TimerManager::Init();  // a second start-up in one process changes nothing
    EXPECT_EQ(TimerManager::LoginCount(), 1);
    EXPECT_EQ(TimerManager::OfflineSeconds(), 0);
}

TEST_F(TimerBookkeepingTest, FramesCountPlayTimeAndCalendarDays) {
    Exec().Tick(0.5f);
    EXPECT_EQ(Data().TotalDays, 1);
    EXPECT_EQ(Data().LastDay, 69);
    EXPECT_EQ(Data().LastTicks, Now());
    EXPECT_EQ(Data().TotalTicks, 5'000'000);
    EXPECT_EQ(Data().TodayTotalTicks, 5'000'000);
    Advance(61);  // past midnight, with the process running
    Exec().Tick(0.25f);
    EXPECT_EQ(Data().TotalDays, 2);
    EXPECT_EQ(Data().LastDay, 70);
    // The day's total restarts with the frame that sees the new date, and that whole frame goes to
    // the new day: 0.25 s is 2,500,000 ticks, while the overall total goes on to 7,500,000.
    EXPECT_EQ(Data().TodayTotalTicks, 2'500'000);
    EXPECT_EQ(Data().TotalTicks, 7'500'000);
}

TEST_F(TimerBookkeepingTest, RecordIsSavedAfterMoreThanFiveSecondsOfPlay) {
    for (int i = 0; i < 5; ++i) Exec().Tick(1.0f);
    EXPECT_FALSE(Saved());  // exactly 5 s is not more than 5 s
    Exec().Tick(0.01f);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(_uploads.size(), 1u);
    // The text pins field names, their order and the absence of spaces, since existing save files
    // depend on them. Doubled braces are fmt's escape for a single one.
    EXPECT_EQ(SavedText(),
              fmt::format(R"({{"TotalTicks":{},"LastTicks":{},"TodayTotalTicks":{},)"
                          R"("OfflineTicks":0,"TotalDays":1,"LastDay":69,"LoginCount":1}})",
                          Data().TotalTicks, Now(), Data().TodayTotalTicks));
    // The cool-down starts again after the save.
    for (int i = 0; i < 5; ++i) Exec().Tick(1.0f);
    // Five more seconds reach the threshold without passing it, so there is still one upload; the
    // next half second makes 5.5 s and triggers the second.
    EXPECT_EQ(_uploads.size(), 1u);
    Exec().Tick(0.5f);
    EXPECT_EQ(_uploads.size(), 2u);
}

TEST_F(TimerBookkeepingTest, TimeScaleZeroFreezesGameTimeButNotTheWallClock) {
    int fired = 0;
    Exec().AddTimeout([&] { ++fired; }, 0.1f);
    Exec().AddInterval([&] { ++fired; }, 0.1f);
    // Ten wall-clock seconds pass in frames of zero game time. Timers, totals and the save
    // cool-down all count game time and stand still, but the last-seen time must follow the clock,
    // or a long pause would later look like time away.
    for (int i = 0; i < 600; ++i) {
        Advance(1.0 / 60);
        Exec().Tick(0);
    }
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Data().TotalTicks, 0);
    EXPECT_EQ(Data().LastTicks, Now());
    EXPECT_FALSE(Saved());
}

TEST_F(TimerBookkeepingTest, LaterStartAddsTimeSinceTheLastSavedFrame) {
    for (int i = 0; i < 6; ++i) Exec().Tick(1.0f);  // saved at the 6th frame
    // The clock has not moved during the six frames, so this equals the LastTicks value written to
    // the file.
    const std::int64_t lastSaved = Now();
    Advance(3);
    Exec().Tick(1.0f);   // played but not saved: lost when the process is killed
    Advance(3 * 86400);  // three days later
    StartProcess();
    EXPECT_EQ(TimerManager::LoginCount(), 2);
    // Time away is measured from the saved frame and not from the later unsaved one: 3 s + 3 days
    // = 259,203 s.
    EXPECT_EQ(Exec().OfflineTicks(), Now() - lastSaved);
    EXPECT_EQ(TimerManager::OfflineSeconds(), 3 * 86400 + 3);
    Exec().Tick(0.1f);
    EXPECT_EQ(Data().TotalDays, 2);  // several days away count as one change
    // The six seconds saved for the earlier day are dropped at the first frame of the new one,
    // leaving only its 0.1 s.
    EXPECT_EQ(Data().TodayTotalTicks, 1'000'000);
}

// One second of play is below the autosave threshold, so the record reaches the disk only through
// SaveOnExit, stamped with the moment of the call and not with the last frame.
TEST_F(TimerBookkeepingTest, SaveOnExitKeepsTheExactTimeOfLeaving) {
    Exec().Tick(1.0f);
    Advance(2);
    TimerManager::SaveOnExit();
    Advance(100);
    StartProcess();
    EXPECT_EQ(TimerManager::OfflineSeconds(), 100);
    // Offline time sums over starts until cleared; clearing saves at once.
    Advance(50);
    TimerManager::SaveOnExit();
    Advance(20);
    StartProcess();
    // 100 s from the first absence plus 20 s from the second; the 50 s in between passed while the
    // process was running and do not count.
    EXPECT_EQ(TimerManager::OfflineSeconds(), 120);
    TimerManager::ClearOfflineTicks();
    EXPECT_EQ(TimerManager::OfflineSeconds(), 0);
    TimerManager::SaveOnExit();
    StartProcess();
    EXPECT_EQ(TimerManager::OfflineSeconds(), 0);
    // Four starts: the one in SetUp and the three in this test.
    EXPECT_EQ(TimerManager::LoginCount(), 4);
}

// A last frame later than now cannot be believed: no time away, never negative.
TEST_F(TimerBookkeepingTest, ClockSetBackCountsNoTimeAway) {
    TimerManager::SaveOnExit();
    // The saved last frame now lies 30 s ahead of the clock, so a plain subtraction would give -30
    // s.
    Advance(-30);
    StartProcess();
    EXPECT_EQ(TimerManager::OfflineSeconds(), 0);
}

TEST_F(TimerBookkeepingTest, ClearDataDeletesTheFileButKeepsTheRecord) {
    TimerManager::SaveOnExit();
    ASSERT_TRUE(Saved());
    // Only the file goes; the running service still answers from its record in memory.
    TimerManager::ClearData();
    EXPECT_FALSE(Saved());
    EXPECT_EQ(TimerManager::LoginCount(), 1);
}

TEST_F(TimerBookkeepingTest, DamagedRecordStartsFromZeros) {
    TimerManager::SaveOnExit();
    // A string where a number belongs makes the record unreadable. The temporary stream closes at
    // the end of this statement, so the text is on disk before the restart reads it.
    std::ofstream(_dir.path() / "Save/user1/TimerStorageData") << R"({"LoginCount":"many"})";
    StartProcess();
    EXPECT_EQ(TimerManager::LoginCount(), 1);
    EXPECT_EQ(TimerManager::OfflineSeconds(), 0);
    // The unreadable text is kept under another name, so the fresh record does not destroy it.
    EXPECT_TRUE(std::filesystem::exists(_dir.path() / "Save/user1/TimerStorageData.damaged"));
}

TEST_F(TimerBookkeepingTest, FrameLoopTicksTheServiceWithScaledGameTime) {
    ASSERT_NE(Engine::GameObject::Find("TimerExecuter"), nullptr);
    int fired = 0;
    TimerManager::AddTimeout([&] { ++fired; }, 1.0f);
    Engine::Time::timeScale = 2;
    // 0.4 s at double speed is 0.8 s of game time, short of the 1 s timeout; the next step adds
    // 0.2 s and reaches it.
    _runtime.Step(0.4);
    EXPECT_EQ(fired, 0);
    _runtime.Step(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Data().TotalTicks, 10'000'000);
    Engine::Time::timeScale = 0;
    Advance(1);
    // At scale 0 the frame still ticks the service: play time stays, but the last-seen time moves
    // on.
    _runtime.Step(1);
    EXPECT_EQ(Data().TotalTicks, 10'000'000);
    EXPECT_EQ(Data().LastTicks, Now());
    // The scale is static state shared by the whole test program, so it must go back to 1 for
    // later tests.
    Engine::Time::timeScale = 1;
}

TEST_F(TimerBookkeepingTest, HostSaveSetReachesTheServiceThroughTheEvent) {
    // No handler is called by hand here, so the new count can only arrive through the storage
    // event. It replaces the old count of 1 and is not counted up as another login.
    StorageHelper::UpdateServerStorageData(R"({"TimerStorageData":"{\"LoginCount\":40}"})");
    EXPECT_EQ(TimerManager::LoginCount(), 40);
    EXPECT_TRUE(Saved());
}

TEST_F(TimerBookkeepingTest, HostSaveSetRecordIsAdoptedAndSavedOnlyWhenPresent) {
    Exec().Tick(1.0f);
    // A copy is needed because Data() returns a reference to the live record, which would compare
    // equal to itself.
    const TimerStorageData before = Data();
    StorageHelper::UpdateServerStorageData(R"({"Cat":"{}"})");
    Exec().OnDownloadStorage();
    EXPECT_EQ(Data(), before);
    EXPECT_FALSE(Saved());

    StorageHelper::UpdateServerStorageData(
        R"({"TimerStorageData":"{\"LoginCount\":40,\"OfflineTicks\":70000000}"})");
    Exec().OnDownloadStorage();
    EXPECT_EQ(TimerManager::LoginCount(), 40);
    EXPECT_EQ(TimerManager::OfflineSeconds(), 7);
    // The host's record replaces the local one as a whole: fields it leaves out become zero, so
    // the second played above is gone. 70,000,000 offline ticks are 7 s.
    EXPECT_EQ(Data().TotalTicks, 0);
    EXPECT_TRUE(Saved());
}

// Queries answer 0 or false and saving writes nothing. The 0 returned as an id cannot be mistaken
// for a timer, since real ids start at 1.
TEST_F(TimerBookkeepingTest, FacadeBeforeInitLogsAndDoesNothing) {
    TimerManager::ResetForTests();
    EXPECT_EQ(TimerManager::AddTimeout([] {}, 1), 0);
    EXPECT_EQ(TimerManager::LoginCount(), 0);
    EXPECT_FALSE(TimerManager::ContainsInterval(1));
    TimerManager::SaveOnExit();
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(_log.Has("[KQ][TimerManager]: AddTimeout; called before Init"));
}

TEST_F(TimerBookkeepingTest, FacadeForwardsToTheExecuter) {
    int calls = 0;
    const int t = TimerManager::AddTimeout([&] { ++calls; }, 1);
    const int i = TimerManager::AddInterval([&] { ++calls; }, 1, TimerTickType::RealTime);
    // New timers answer to their ids only after a pass has registered them, so this empty frame
    // must come before the operations below.
    Exec().Tick(0);
    EXPECT_TRUE(TimerManager::ContainsTimeout(t));
    EXPECT_TRUE(TimerManager::ContainsInterval(i));
    TimerManager::SkipTimeout(t, 1);
    TimerManager::PauseInterval(i);
    Advance(5);
    Exec().Tick(0);
    // The one call is the timeout, made due by the skip. The real-time interval was paused through
    // its 5 s, and it is removed below before another pass could run it.
    EXPECT_EQ(calls, 1);
    TimerManager::ResumeInterval(i);
    TimerManager::RemoveInterval(i);
    Advance(5);
    Exec().Tick(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(TimerManager::ContainsInterval(i));
}

}  // namespace
