// Platform services: the wall clock in ticks, its manual source following the
// frames, application events, signals disconnecting safely, the state dump.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/debug/StateDump.h"
#include "engine/input/Input.h"
#include "engine/input/PointerOverUI.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "support/TempDir.h"

using namespace Engine;

// One second is 10,000,000 ticks, and midnight on the first day of year one is 0. The time of day
// may be left out and then counts as midnight.
TEST(WallClock, TicksCountHundredNanosecondsFromYearOne) {
    EXPECT_EQ(WallClock::TicksFromCivil(1, 1, 1), 0);
    // 2026-01-31T23:59:00 as .NET-style ticks.
    EXPECT_EQ(WallClock::TicksFromCivil(2026, 1, 31, 23, 59, 0), 639055007400000000LL);
    EXPECT_EQ(WallClock::ParseIso8601("2026-01-31T23:59:00"),
              WallClock::TicksFromCivil(2026, 1, 31, 23, 59, 0));
    EXPECT_EQ(WallClock::ParseIso8601("2024-02-29"), WallClock::TicksFromCivil(2024, 2, 29));
    // Among the refused forms are a 29 February outside a leap year, hour 24 and a trailing zone
    // letter. A date without a time is accepted, as the case above shows.
    for (const char* bad : {"", "2026-13-01", "2025-02-29", "2026-01-31T24:00:00", "yesterday",
                            "2026-01-31T23:59:00Z"})
        EXPECT_FALSE(WallClock::ParseIso8601(bad)) << bad;
    EXPECT_EQ(WallClock::FormatIso8601(WallClock::TicksFromCivil(2026, 3, 1, 7, 8, 9)),
              "2026-03-01T07:08:09");
    std::int64_t now = SystemWallClock().NowTicks();
    EXPECT_GT(now, WallClock::TicksFromCivil(2020, 1, 1));
}

TEST(WallClock, ManualSourceFollowsTheFramesAndShifts) {
    std::int64_t start = WallClock::TicksFromCivil(2026, 1, 31, 23, 59, 0);
    // The manual clock is in place before the Runtime exists, and goes after it, so every frame in
    // between moves this clock and not the system's.
    ScopedWallClock scoped(std::make_unique<ManualWallClock>(start, true));
    Runtime rt;
    Time::timeScale = 0;  // the wall clock is real time
    for (int i = 0; i < 60; ++i) rt.Step(0.5);
    // 60 frames of 0.5 seconds are 30 seconds, although timeScale is 0. That brings 23:59:00 to
    // 23:59:30, and the shift by 3600 seconds below carries it over midnight into the next month,
    // 00:59:30 on 1 February.
    EXPECT_EQ(WallClock::NowTicks(), start + 30 * kTicksPerSecond);
    WallClock::Shift(3600);
    EXPECT_EQ(WallClock::FormatIso8601(WallClock::NowTicks()), "2026-02-01T00:59:30");
}

TEST(Application, QuittingIsRaisedOnceAndPauseOnChange) {
    Application::ResetForTests();
    int quits = 0;
    std::vector<bool> pauses;
    ScopedConnection q = Application::quitting().Connect([&] { ++quits; });
    ScopedConnection p = Application::pauseChanged().Connect([&](bool b) { pauses.push_back(b); });
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(quits, 0) << "a request only; the main loop raises the event";
    Application::RaiseQuitting();
    Application::RaiseQuitting();
    EXPECT_EQ(quits, 1);
    Application::SetPaused(true);
    // Setting the state it already has raises nothing, so three calls leave two events, true and
    // then false.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    Application::ResetForTests();
}

// The first Emit calls only the first slot: the second is disconnected before its turn, so no -1
// appears, and the slot connected meanwhile waits for the next Emit, so no 101 appears. The second
// Emit then reaches just that new slot and adds 102.
TEST(Signal, SlotsMayDisconnectThemselvesAndOthersWhileRaised) {
    Signal<int> s;
    std::vector<int> calls;
    // Declared ahead of the first slot, which captures it by reference, and assigned further down.
    // Both connections are set by the time Emit runs the slot.
    Connection second;
    Connection first = s.Connect([&](int v) {
        calls.push_back(v);
        first.Disconnect();
        second.Disconnect();
        s.Connect([&](int w) { calls.push_back(100 + w); });
    });
    second = s.Connect([&](int v) { calls.push_back(-v); });
    s.Emit(1);
    s.Emit(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
    {
        // This slot is connected last and would push 0 after the others. That the last value is
        // 103 shows the end of the block disconnected it.
        ScopedConnection scoped = s.Connect([&](int) { calls.push_back(0); });
    }
    s.Emit(3);
    EXPECT_EQ(calls.back(), 103);
}

TEST(StateDump, HoldsTheEngineSectionsAndThoseSubsystemsAdd) {
    NimbraTest::TempDir dir;
    Runtime rt;
    GameObject* yard = GameObject::Create("Yard");
    GameObject::Create("1-1", yard)->transform().SetPosition({1, 2, 0});
    rt.Step(0.5);
    // The section stays in the dump as long as this connection holds. The disconnect below takes
    // it out again, which Collect then confirms.
    Connection cats = StateDump::AddSection("cats", [] { return nlohmann::json{{"count", 2}}; });
    std::string error;
    ASSERT_TRUE(StateDump::WriteFile(dir.path() / "dump.json", error)) << error;
    std::ifstream in(dir.path() / "dump.json");
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["time"]["frameCount"], 1);
    EXPECT_EQ(j["objects"][0]["name"], "Yard");
    EXPECT_EQ(j["objects"][0]["children"][0]["position"], nlohmann::json::array({1.0, 2.0, 0.0}));
    EXPECT_EQ(j["cats"]["count"], 2);
    cats.Disconnect();
    EXPECT_FALSE(StateDump::Collect().contains("cats"));
    // The folders in this path do not exist. WriteFile reports that by returning false and does
    // not create them.
    EXPECT_FALSE(StateDump::WriteFile(dir.path() / "no" / "such" / "dir.json", error));
}

// Queued events take effect in the next Step, so each check comes after one. A single press goes
// through Began, Stationary, Moved and Ended, one phase a frame, and is gone in the frame after.
TEST(Input, PressesAndReleasesShowForOneFrameAndTouchesCarryPhases) {
    Runtime rt;
    Input::QueuePointerDown({10, 20});
    rt.Step(0.016);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    rt.Step(0.016);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::QueuePointerMove({15, 20});
    rt.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the way since the frame before: x from 10 to 15, y unchanged.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));
    Input::QueuePointerUp({15, 25});
    rt.Step(0.016);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // In the frame of the release the touch is still listed, as Ended, so that code polling once a
    // frame can see it. Only the next Step removes it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    rt.Step(0.016);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().xy(), (Vector2{15, 25}));

    // The UI's hit test decides whether the pointer is over UI.
    PointerOverUI::SetHitTest([](Vector2 p) { return p.y > 100; });
    // The mouse pointer was last at (15, 25), and 25 is not above the 100 that the hit test asks
    // for.
    EXPECT_FALSE(IsPointerOverUI());
    Input::QueuePointerDown({0, 200}, 3);
    rt.Step(0.016);
    EXPECT_TRUE(IsPointerOverUI(3));
    // Pointer 4 never went down, so it is not over UI, whatever the hit test would say.
    EXPECT_FALSE(IsPointerOverUI(4));
    // An empty function removes the hit test, which would otherwise outlast this test. Pointer 3
    // is still down at y 200 but no longer counts as over UI.
    PointerOverUI::SetHitTest({});
    EXPECT_FALSE(IsPointerOverUI(3));
}
