#pragma once
// A world for the boot and home-screen tests: the shipped assets and tables,
// a fresh save folder, a fixed wall clock, every manager the start-up touches
// reset, the game's component types registered, and a host stand-in that
// records the types of the requests sent to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"
#include "host/HostChannel.h"
#include "support/TempDir.h"
#include "time/TimeTicks.h"

namespace NimbraTest {

class RecordingHost : public Nimbra::HostChannel {
public:
    void Invoke(int32_t type, const std::string&) override { types.push_back(type); }
    int Count(int32_t type) const {
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }
    std::vector<int32_t> types;
};

class HomeTest : public ::testing::Test {
protected:
    HomeTest();
    void SetUp() override;
    void TearDown() override;

    // What the start-up does before the yard: tables, timers, cats, fish.
    void LoadEconomy();
    // Opens the home screen and lets its widgets wake and start.
    void OpenHome();

    void Frames(int n, double dt = 1.0 / 60);
    void Seconds(double seconds, double dt = 1.0 / 60);
    // An object of the home screen by its path under HomeUI; null (and the
    // test failed) when absent.
    Engine::GameObject* Home(const std::string& path);
    // Clicks the button on the object at `path` under HomeUI.
    void Click(const std::string& path);

    Nimbra::CatManager& Cats() { return Nimbra::CatManager::Instance(); }
    Nimbra::FishManager& Fish() { return Nimbra::FishManager::Instance(); }

    TempDir dir;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    Engine::ScopedWallClock clock;
    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace NimbraTest
