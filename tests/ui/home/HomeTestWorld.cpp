/*
 * Builds and tears down the world that the boot and home-screen tests run in, and moves it forward
 * frame by frame. gtest runs SetUp and TearDown around each test; the test itself then calls
 * LoadEconomy and OpenHome, in that order, and lets time pass through Frames and Seconds. Objects
 * are looked up by their path under HomeUI, so a mistyped path fails the test with the path in its
 * message.
 */
#include "ui/home/HomeTestWorld.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/object/Lifecycle.h"
#include "engine/resource/Resources.h"
#include "engine/time/TimeScale.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExtComponents.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "settings/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/boot/LoginUI.h"
#include "ui/boot/Main.h"
#include "ui/boot/ProcessReset.h"
#include "ui/effects/EffectsComponents.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameUIComponents.h"

namespace NimbraTest {

using namespace Nimbra;

// A fixed starting moment keeps the counters that depend on the day from varying with the day the
// tests run.
HomeTest::HomeTest()
    : clock(std::make_unique<Engine::ManualWallClock>(LocalTicks(2026, 3, 1, 10, 0, 0),
                                                      /*followFrames=*/true)) {}

void HomeTest::SetUp() {
    Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
    StorageManager::SetPersistentDataPath(dir.path());
    ResetGameProcessForTests();
    Engine::AudioOutput::SetBackend(nullptr);
    KivSdkMgr::SetHostChannel(host);
    runtime = std::make_unique<Engine::Runtime>();
    Engine::RegisterEngineExtComponents();
    RegisterEffectsComponents();
    RegisterGameUIComponents();
}

void HomeTest::TearDown() {
    // The runtime goes first, so that its objects no longer exist when the state of the managers
    // is reset.
    runtime.reset();
    ResetGameProcessForTests();
}

// The tables come before the cats and fish, because the cat data is read against the cat table.
void HomeTest::LoadEconomy() {
    SettingManager::Init();
    TimerManager::Init();
    TableManager::LoadAllTablesSync();
    Cats().LoadData();
    Fish().LoadData();
}

void HomeTest::OpenHome() {
    UIManager::OpenUI(UINameCode::HomeUI);
    Frames(3);
    ASSERT_TRUE(UIManager::IsUIOpen(UINameCode::HomeUI));
}

void HomeTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) runtime->Step(dt);
}

void HomeTest::Seconds(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame. 1.6 s at 1/60 is 96 frames, and a quotient of 95.999
    // would otherwise be cut to 95.
    Frames(static_cast<int>(seconds / dt + 0.5), dt);
}

Engine::GameObject* HomeTest::Home(const std::string& path) {
    Engine::GameObject* o = Engine::GameObject::FindAny("UIRoot/UI Canvas/1/HomeUI/" + path);
    if (!o) ADD_FAILURE() << "no object HomeUI/" << path;
    return o;
}

// An ASSERT here leaves only this helper. The test that called it goes on, already marked as
// failed.
void HomeTest::Click(const std::string& path) {
    Engine::GameObject* o = Home(path);
    ASSERT_NE(o, nullptr);
    auto* button = o->GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
}

}  // namespace NimbraTest
