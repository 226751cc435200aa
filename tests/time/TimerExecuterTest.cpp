/*
 * Checks how the executer schedules one-shot timeouts and repeating intervals on two time bases:
 * the seconds passed to Tick for game timers and the wall clock for real-time ones. Adding a timer
 * only queues it; the next Tick registers it, updates it in the same pass and later purges it once
 * destroyed. Most tests therefore run an empty Tick(0) before they look up, skip or pause a timer.
 * Wall-clock steps alone call nothing: a due real-time timer still waits for a Tick.
 */
#include "time/TimerExecuter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/WallClock.h"
#include "storage/StorageHelper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace Nimbra;
constexpr auto kGame = TimerTickType::GameTick;
constexpr auto kReal = TimerTickType::RealTime;

// No runtime or facade takes part here: the tests call Tick directly, so each pass and its frame
// time are under their control. The executer is reset before and after each test, which makes ids
// start at 1 again.
class TimerExecuterTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageManager::SetPersistentDataPath(_dir.path());
        StorageHelper::ResetForTests();
        UserManager::ResetForTests();
        TimerExecuter::ResetInstanceForTests();
    }
    void TearDown() override {
        TimerExecuter::ResetInstanceForTests();
        StorageHelper::ResetForTests();
    }
    static TimerExecuter& Exec() { return TimerExecuter::Instance(); }
    static std::int64_t Now() { return Engine::WallClock::NowTicks(); }
    static void Advance(double seconds) { Engine::WallClock::Shift(seconds); }

    NimbraTest::LogCapture _log;
    NimbraTest::TempDir _dir;
    Engine::ScopedWallClock _clock{
        std::make_unique<Engine::ManualWallClock>(LocalTicks(2026, 3, 10, 12, 0, 0))};
};

// Timeouts and intervals count their ids separately, so both can hold id 1. Firing or removing a
// timer does not free its number: after timeouts 1 and 2 are gone the next one is 3.
TEST_F(TimerExecuterTest, IdsStartAtOnePerKindAndAreNeverReused) {
    EXPECT_EQ(Exec().AddTimeout([] {}, 1), 1);
    EXPECT_EQ(Exec().AddInterval([] {}, 1), 1);
    EXPECT_EQ(Exec().AddTimeout([] {}, 0), 2);
    Exec().Tick(0.1f);  // the 0 s timeout fires and is purged
    EXPECT_FALSE(Exec().ContainsTimeout(2));
    Exec().RemoveTimeout(1);
    Exec().Tick(0.1f);
    EXPECT_EQ(Exec().AddTimeout([] {}, 1), 3);
    EXPECT_EQ(Exec().AddInterval([] {}, 1), 2);
}

TEST_F(TimerExecuterTest, TimersRegisterAtTheNextPassAndOnlyRegisteredIdsAnswer) {
    int fired = 0;
    const int id = Exec().AddTimeout([&] { ++fired; }, 0);
    // Not registered yet: every operation on it is ignored.
    EXPECT_FALSE(Exec().ContainsTimeout(id));
    Exec().RemoveTimeout(id);
    Exec().WaitTimeout(id, 100);
    // The removal and the 100 s wait above had no effect on the queued timer, so it fires in the
    // pass that registers it.
    Exec().Tick(0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(Exec().ContainsTimeout(id));

    const int interval = Exec().AddInterval([&] { ++fired; }, 1);
    Exec().PauseInterval(interval);
    EXPECT_FALSE(Exec().ContainsInterval(interval));
    Exec().Tick(1.0f);
    EXPECT_TRUE(Exec().ContainsInterval(interval));
    // The early pause was ignored too, and the registering pass already counts its own frame time,
    // so the full second makes the interval due at once.
    EXPECT_EQ(fired, 2);
    for (int unknown : {0, -1, 99}) {
        Exec().RemoveInterval(unknown);
        Exec().SkipTimeout(unknown, 5);
        Exec().ResumeInterval(unknown);
    }
}

TEST_F(TimerExecuterTest, GameTimeoutCountsScaledFrameTimeAndFiresOnce) {
    int fired = 0;
    const int id = Exec().AddTimeout([&] { ++fired; }, 1.0f, kGame);
    Exec().Tick(0.4f);
    Exec().Tick(0.4f);
    Advance(3600);  // the wall clock does not move game time
    Exec().Tick(0);
    EXPECT_EQ(fired, 0);
    // 0.8 s have been counted, so skipping 0.2 s reaches the 1 s limit. The callback still waits
    // for the next pass, even one with no frame time.
    Exec().SkipTimeout(id, 0.2f);
    Exec().Tick(0.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(Exec().ContainsTimeout(id));
    Exec().Tick(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerExecuterTest, RealTimeoutFollowsTheWallClock) {
    int fired = 0;
    const int id = Exec().AddTimeout([&] { ++fired; }, 10, kReal);
    Exec().Tick(100);  // game time does not move real-time timers
    // Skipping has no effect on a real-time timeout, otherwise 60 s would make it due at once.
    // Waiting does work on it, and real-time intervals accept both.
    Exec().SkipTimeout(id, 60);
    Advance(9.9);
    Exec().Tick(0);
    EXPECT_EQ(fired, 0);
    // The end moves from 10 s to 15 s, so the pass at 10.1 s calls nothing and the one at 15.0 s
    // fires.
    Exec().WaitTimeout(id, 5);
    Advance(0.2);
    Exec().Tick(0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Exec().FindTimeout(id)->EndTicks - Exec().FindTimeout(id)->BegTicks,
              15 * kTicksPerSecond);
    Advance(4.9);
    Exec().Tick(0);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerExecuterTest, RealIntervalCatchesUpMissedCallsInOneBurst) {
    int calls = 0;
    const int id = Exec().AddInterval([&] { ++calls; }, 1, kReal);
    Exec().Tick(0);  // registers
    Advance(1 + 10.5);
    Exec().Tick(0);
    // With 11.5 s gone, the due points at 1, 2 and so on up to 11 s have passed, giving 11 calls
    // in one pass. The next is at 12 s, half a second or 5,000,000 ticks away, so the rhythm does
    // not slip.
    EXPECT_EQ(calls, 11);
    const auto* obj = Exec().FindInterval(id);
    EXPECT_EQ(obj->NextTicks - Now(), 5'000'000);
    EXPECT_EQ(obj->NextTicks - obj->LastTicks, kTicksPerSecond);
}

TEST_F(TimerExecuterTest, GameIntervalBurstsAndKeepsTheRemainder) {
    int calls = 0;
    int zeroCalls = 0;
    const int id = Exec().AddInterval([&] { ++calls; }, 0.5f, kGame);
    Exec().AddInterval([&] { ++zeroCalls; }, 0, kGame);
    Exec().Tick(1.2f);
    // 1.2 s holds two periods of 0.5 s and leaves 0.2 s, which the next 0.3 s completes to a third
    // call.
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(Exec().FindInterval(id)->Timer(), 0.2f, 1e-5);
    Exec().Tick(0.3f);
    EXPECT_EQ(calls, 3);
    for (int i = 0; i < 10; ++i) Exec().Tick(0.1f);
    EXPECT_EQ(calls, 5);
    // An interval of 0 s is not called at all, unlike a timeout of 0 s, which fires at its first
    // pass.
    EXPECT_EQ(zeroCalls, 0);
}

TEST_F(TimerExecuterTest, SkipAndWaitMoveTheNextIntervalCall) {
    int game = 0, real = 0;
    const int g = Exec().AddInterval([&] { ++game; }, 2, kGame);
    const int r = Exec().AddInterval([&] { ++real; }, 2, kReal);
    Exec().Tick(0);
    // Both have 0.5 s left after this, so the step of 0.6 s calls them once and runs 0.1 s into
    // the next period.
    Exec().SkipInterval(g, 1.5f);
    Exec().SkipInterval(r, 1.5f);
    Advance(0.6);
    Exec().Tick(0.6f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    // The 1.9 s still to go become 2.9 s, so 2.5 s are not enough and the further 0.5 s are.
    Exec().WaitInterval(g, 1);
    Exec().WaitInterval(r, 1);
    Advance(2.5);
    Exec().Tick(2.5f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    Advance(0.5);
    Exec().Tick(0.5f);
    EXPECT_EQ(game, 2);
    EXPECT_EQ(real, 2);
}

TEST_F(TimerExecuterTest, PauseMovesRealDuePointsByThePausedTime) {
    int calls = 0;
    const int id = Exec().AddInterval([&] { ++calls; }, 10, kReal);
    Exec().Tick(0);
    const std::int64_t next = Exec().FindInterval(id)->NextTicks;
    Advance(2);
    Exec().PauseInterval(id);
    Advance(20);
    Exec().PauseInterval(id);  // a second pause keeps the first pause point
    Exec().Tick(1);
    EXPECT_EQ(calls, 0);
    Advance(10);
    Exec().ResumeInterval(id);
    // Paused from second 2 to second 32, so the due point moves by 30 s, from 10 to 40. Had the
    // second pause restarted the count, the move would be only 10 s.
    EXPECT_EQ(Exec().FindInterval(id)->NextTicks, next + 30 * kTicksPerSecond);
    Exec().ResumeInterval(id);  // not paused: left alone
    EXPECT_EQ(Exec().FindInterval(id)->NextTicks, next + 30 * kTicksPerSecond);
    // 8 s were left when the pause began and 8 s are left now: 7.9 s are too few, 8.1 s enough.
    Advance(7.9);
    Exec().Tick(0);
    EXPECT_EQ(calls, 0);
    Advance(0.2);
    Exec().Tick(0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerExecuterTest, PausedGameIntervalStandsStill) {
    int calls = 0;
    const int id = Exec().AddInterval([&] { ++calls; }, 1, kGame);
    Exec().Tick(0.5f);
    Exec().PauseInterval(id);
    // Frame time during the pause is not counted, but the half second from before it is kept and
    // completes the period after the resume.
    Exec().Tick(10);
    EXPECT_EQ(calls, 0);
    Exec().ResumeInterval(id);
    Exec().Tick(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerExecuterTest, CallbacksMayChangeTimersDuringAPass) {
    std::vector<std::string> order;
    int victim = 0;
    int self = 0;
    int late = 0;
    // A burst of three whose first call removes itself and another interval.
    self = Exec().AddInterval(
        [&] {
            order.push_back("self");
            // The id is captured by reference because it is known only once AddInterval has
            // returned. The burst runs on after the removal, so this line is reached three times
            // and must tolerate an interval already destroyed.
            Exec().RemoveInterval(self);
            Exec().RemoveInterval(victim);
            // The check on `late` keeps the three calls of the burst from adding three timeouts.
            if (late == 0) late = Exec().AddTimeout([&] { order.push_back("late"); }, 0);
        },
        1, kGame);
    victim = Exec().AddInterval([&] { order.push_back("victim"); }, 1, kGame);
    // Three periods fall due for both intervals, but the victim comes later in the pass and is
    // already marked destroyed when its turn comes.
    Exec().Tick(3.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"self", "self", "self"}));
    // Purged by the pass that saw them destroyed; the addition waits one pass.
    EXPECT_FALSE(Exec().ContainsInterval(self));
    EXPECT_FALSE(Exec().ContainsInterval(victim));
    EXPECT_FALSE(Exec().ContainsTimeout(late));
    Exec().Tick(0);
    EXPECT_EQ(order.back(), "late");
}

TEST_F(TimerExecuterTest, RemovalOfAnAlreadyUpdatedTimerIsPurgedByTheNextPass) {
    int first = 0;
    first = Exec().AddInterval([] {}, 1, kGame);
    Exec().AddInterval([&] { Exec().RemoveInterval(first); }, 1, kGame);
    Exec().Tick(1);
    // The first interval had its turn before the second removed it, so this pass only leaves it
    // marked. Code that looks up a timer must therefore expect IsDestroyed to be set on one that
    // is still found.
    EXPECT_TRUE(Exec().ContainsInterval(first));
    EXPECT_TRUE(Exec().FindInterval(first)->IsDestroyed);
    Exec().Tick(0);
    EXPECT_FALSE(Exec().ContainsInterval(first));
}

TEST_F(TimerExecuterTest, TickFromACallbackIsRefused) {
    int calls = 0;
    Exec().AddTimeout(
        [&] {
            ++calls;
            // A nested pass would work on the timer lists while the outer one is walking them, so
            // the call is refused with a log line and the callback runs once.
            Exec().Tick(100);
        },
        0);
    Exec().Tick(0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(_log.HasPart("Tick; called from a timer callback"));
}

}  // namespace
