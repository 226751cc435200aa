#pragma once
// A fixture for the economy's tests: a temporary data directory, the shipped
// tables (readable from the test, with rows replaced per test), a wall clock
// the test sets, the timer service on a headless runtime, and "processes"
// that a test can stop and start again over the same files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ScopedSubscription.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tables/CatTableDataItem.h"
#include "tables/CatteryTableDataItem.h"
#include "tables/TransTableDataItem.h"

namespace NimbraTest {

// A cat row with the fields the economy reads.
struct CatRowDef {
    int Id = 0;
    int Lv = 1;
    int Type = 1;
    int BuyMin = 1;
    int BuyMax = 1;
    int MergeId = 0;
    double Price = 100;
    double Grow = 1.5;
    int GrowMax = 3;
    double GoldPerSec = 1;
};

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest();

    // 2026-03-10 12:00 local.
    static std::int64_t StartTicks();

    void SetUp() override;
    void TearDown() override;

    // --- tables (call before Boot) ---
    static void UseCats(const std::vector<CatRowDef>& rows);
    static void UseTrans(const std::vector<Nimbra::TransTableDataItem>& rows);
    static void UseCattery(const std::vector<Nimbra::CatteryTableDataItem>& rows);
    // Replaces one "TableGlobal" value (its lower-case key) and rebuilds the parameters.
    static void SetGlobal(const std::string& key, const std::string& value);

    // --- processes ---
    // A fresh process over the same files: new managers, an empty save
    // cache, the timer service started again (a login, the time away).
    void StartProcess();
    // The boot's economy steps: cats, then fish.
    static void Boot();
    // The game quits (saving the fish and the time of leaving), then starts
    // again after `awaySeconds` on the wall clock, and boots.
    void Restart(double awaySeconds);
    // The process dies without saving, then starts again and boots.
    void Crash(double awaySeconds);

    // --- clock and frames ---
    static std::int64_t Now() { return Engine::WallClock::NowTicks(); }
    static void SetClock(std::int64_t ticks);
    static void Advance(double seconds) { Engine::WallClock::Shift(seconds); }
    // One frame of the timer service with `gameDt` game seconds.
    static void Tick(float gameDt);

    // --- files ---
    std::filesystem::path SaveFile(const std::string& key) const;
    std::optional<std::string> FileText(const std::string& key) const;
    std::optional<nlohmann::ordered_json> FileJson(const std::string& key) const;
    void WriteFile(const std::string& key, const std::string& text) const;

    static Nimbra::CatManager& Cats() { return Nimbra::CatManager::Instance(); }
    static Nimbra::FishManager& Fish() { return Nimbra::FishManager::Instance(); }

    int catEvents = 0;
    int fishEvents = 0;
    std::vector<std::string> uploads;
    LogCapture log;
    TempDir dir;

private:
    void Subscribe();

    Engine::Runtime _runtime;  // holds the timer service's scene object
    Engine::ScopedWallClock _clock;
    Nimbra::ScopedSubscription _catSub;
    Nimbra::ScopedSubscription _fishSub;
};

}  // namespace NimbraTest
