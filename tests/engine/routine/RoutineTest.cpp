// Routines: waits in game and real time, predicates, awaiting other routines,
// stopping, and ending with their owner.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

// Each test's log is declared before its Runtime: the runtime's teardown
// still runs hooks that record into it.
using namespace Engine;
using Lines = std::vector<std::string>;

namespace {

// Adds nothing of its own; tests only need some component that can own routines.
struct Host : Component {};

Host* MakeHost(const char* name = "Host") {
    return GameObject::Create(name)->AddComponent<Host>();
}

// The log is held by reference across the wait, so it has to outlive the routine. The duration is
// passed by value and copied into the coroutine's frame.
Routine WaitGame(Lines& log, double s) {
    co_await Seconds{s};
    log.push_back("game");
}
Routine WaitReal(Lines& log, double s) {
    co_await RealSeconds{s};
    log.push_back("real");
}

// Advances the runtime n times by dt real seconds; how much game time passes depends on
// Time::timeScale.
void StepFrames(Runtime& rt, int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
}

}  // namespace

TEST(Routine, RunsToItsFirstWaitAtOnceThenResumesOnLaterFrames) {
    Lines log;
    Runtime rt;
    // The log comes in as a parameter instead of a capture. Parameters are kept in the coroutine's
    // frame, while captures stay in the lambda object and are lost if it goes first.
    auto body = [](Lines& log) -> Routine {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame");
        // The log already holds two lines here, so the predicate is true when first asked and the
        // routine goes on within the same step.
        co_await Until{[&log] { return log.size() >= 2; }};
        log.push_back("until");
    };
    MakeHost()->StartRoutine(body(log));
    EXPECT_EQ(log, (Lines{"start"}));
    rt.Step(0.016);
    EXPECT_EQ(log, (Lines{"start", "frame", "until"})) << "a true predicate does not wait";
}

TEST(Routine, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeOnes) {
    Lines log;
    Runtime rt;
    Host* h = MakeHost();
    h->StartRoutine(WaitGame(log, 0.25));
    h->StartRoutine(WaitReal(log, 0.25));
    // Five steps of 0.1 now add 0.5 s of real time and no game time, so only the real wait of 0.25
    // s can end.
    Time::timeScale = 0;
    StepFrames(rt, 5);
    EXPECT_EQ(log, (Lines{"real"}));
    EXPECT_DOUBLE_EQ(Time::time, 0);
    EXPECT_NEAR(Time::unscaledTime, 0.5, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);

    Time::timeScale = 1;
    StepFrames(rt, 2);
    EXPECT_EQ(log, (Lines{"real"})) << "0.2 s of game time so far";
    // The third step brings game time to 0.3 s, past the 0.25 s wait. The frozen steps before it
    // did not count.
    StepFrames(rt, 1);
    EXPECT_EQ(log, (Lines{"real", "game"}));
}

TEST(Routine, TimeScaleTwoDoublesGameTimeAndFixedSteps) {
    Runtime rt;
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = GameObject::Create("F")->AddComponent<Fixed>();
    Time::timeScale = 2;
    // 1.0 s of game time gives 50 fixed steps, one per 0.02 s. Had they followed real time there
    // would be 25.
    StepFrames(rt, 10, 0.05);  // 0.5 s real, 1.0 s game
    EXPECT_NEAR(Time::time, 1.0, 1e-6);
    EXPECT_EQ(f->steps, 50);
}

TEST(Routine, CallerResumesWhenTheRoutineItAwaitsEnds) {
    Lines log;
    Runtime rt;
    struct Chain {
        static Routine Child(Lines& log) {
            log.push_back("child start");
            co_await Seconds{0.3};
            log.push_back("child end");
        }
        static Routine Parent(Lines& log) {
            log.push_back("parent start");
            // The child runs to its own first wait straight away, so both start lines are logged
            // before any step.
            co_await Child(log);
            log.push_back("parent resumed");
        }
    };
    Host* h = MakeHost();
    h->StartRoutine(Chain::Parent(log));
    EXPECT_EQ(log, (Lines{"parent start", "child start"}));
    StepFrames(rt, 2);
    EXPECT_EQ(log.size(), 2u);
    // Game time goes from 0.2 to 0.4 s and passes the child's 0.3 s. The parent must resume in
    // these same steps, and with both finished the scheduler is empty.
    StepFrames(rt, 2);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "child end");
    EXPECT_EQ(log[3], "parent resumed");
    EXPECT_EQ(rt.routines().count(), 0);

    // Awaiting a routine already started by handle.
    log.clear();
    RoutineHandle first = h->StartRoutine(WaitGame(log, 0.15));
    // The handle is taken by value, so the waiting routine keeps its own copy in its frame.
    auto waiter = [](RoutineHandle other, Lines& log) -> Routine {
        co_await other;
        log.push_back("after");
    };
    h->StartRoutine(waiter(first, log));
    StepFrames(rt, 3);
    EXPECT_EQ(log, (Lines{"game", "after"}));
}

TEST(Routine, StopsOneOrAllAndEndsWithItsOwner) {
    Lines log;
    Runtime rt;
    // A local of the routine, so its destructor runs when the coroutine frame is destroyed. The
    // log thereby counts frames that were really freed, not just routines that no longer run.
    struct Guard {
        Lines* log;
        ~Guard() { log->push_back("frame destroyed"); }
    };
    auto forever = [](Lines& log) -> Routine {
        Guard g{&log};
        for (;;) co_await NextFrame{};
    };
    Host* a = MakeHost("A");
    RoutineHandle one = a->StartRoutine(forever(log));
    a->StartRoutine(forever(log));
    EXPECT_TRUE(one.IsRunning());
    a->StopRoutine(one);
    EXPECT_FALSE(one.IsRunning());
    EXPECT_EQ(log, (Lines{"frame destroyed"}));
    a->StopAllRoutines();
    EXPECT_EQ(rt.routines().count(), 0);

    Host* b = MakeHost("B");
    b->StartRoutine(forever(log));
    b->gameObject().SetActive(false);
    EXPECT_EQ(rt.routines().count(), 0) << "deactivation ends routines";
    {
        NimbraTest::LogCapture capture;
        // The owner is inactive, so the start is refused and the handle tests false. The body
        // never begins, no Guard is made, and the refused routine adds no line to the log.
        EXPECT_FALSE(b->StartRoutine(forever(log)));
        EXPECT_TRUE(capture.HasPart("StartRoutine refused"));
    }

    Host* c = MakeHost("C");
    c->StartRoutine(forever(log));
    Destroy(&c->gameObject());
    // The check for a destroyed owner comes after a step, not right after the Destroy call.
    rt.Step(0.016);
    EXPECT_EQ(rt.routines().count(), 0);
    // Two routines on A, one on B and one on C make four.
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame destroyed"), 4);
}

TEST(Routine, ARoutineMayStopItselfOrDeactivateItsOwner) {
    Runtime rt;
    Host* h = MakeHost();
    auto selfStop = [](Host* h) -> Routine {
        co_await NextFrame{};
        // The routine is still running while its owner ends it. It may carry on to its next wait,
        // but must never be resumed from there.
        h->gameObject().SetActive(false);
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after its owner was deactivated";
    };
    h->StartRoutine(selfStop(h));
    StepFrames(rt, 3);
    EXPECT_EQ(rt.routines().count(), 0);
}

TEST(Routine, AnExceptionEndsTheRoutineAndIsLogged) {
    Runtime rt;
    NimbraTest::LogCapture capture;
    auto throws = []() -> Routine {
        // Waiting first makes the exception come out during Step rather than inside StartRoutine.
        // Step must catch it, or the test itself would end.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    MakeHost()->StartRoutine(throws());
    rt.Step(0.016);
    EXPECT_TRUE(capture.HasPart("Routine ended by an exception: boom"));
    EXPECT_EQ(rt.routines().count(), 0);
}

namespace {

// A routine whose frame holds `N` bytes of its own, filled with its tag and
// checked after each wait: a frame handed out twice, or too small for its
// size, shows as another routine's bytes.
template <std::size_t N>
Routine Stamped(int tag, int waits, int& finished, int& damaged) {
    // The array is used after a wait, so it has to live in the coroutine's frame, and N thereby
    // sets how large that frame is.
    unsigned char own[N];
    for (auto& b : own) b = static_cast<unsigned char>(tag);
    for (int i = 0; i < waits; ++i) {
        co_await NextFrame{};
        for (auto b : own)
            if (b != static_cast<unsigned char>(tag)) {
                ++damaged;
                // Leaves only the byte check, so a damaged frame counts once per wait and the
                // routine still runs to its end.
                break;
            }
    }
    ++finished;
}

}  // namespace

TEST(Routine, FramesReusedAcrossSizesAndStartsKeepEachRoutineItsOwn) {
    Runtime rt;
    Host* h = MakeHost();
    int finished = 0;
    int damaged = 0;
    int started = 0;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 12; ++i) {
            // Four rounds of twelve give tags 1 to 48, which all fit in a byte, so no two routines
            // share a fill value.
            const int tag = ++started;
            // Gives 1 to 5 waits. In round 0 the first three routines get 1, 3 and 5, since 0, 7
            // and 14 leave 0, 2 and 4 when divided by 5.
            const int waits = 1 + (i * 7 + round) % 5;  // they end in a mixed order
            // The three sizes take turns, so small, middle and large frames are alive together and
            // are freed in between each other.
            if (i % 3 == 0) h->StartRoutine(Stamped<40>(tag, waits, finished, damaged));
            if (i % 3 == 1) h->StartRoutine(Stamped<200>(tag, waits, finished, damaged));
            if (i % 3 == 2) h->StartRoutine(Stamped<3000>(tag, waits, finished, damaged));
        }
        StepFrames(rt, 2);  // some end, the next round reuses their frames
    }
    // No routine waits more than five times, so six more steps let even the last round finish
    // before the counts are compared.
    StepFrames(rt, 6);
    EXPECT_EQ(finished, started);
    EXPECT_EQ(damaged, 0);
}
