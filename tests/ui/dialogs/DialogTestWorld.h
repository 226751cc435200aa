#pragma once
// A world for the dialogs' tests: the shipped assets, tables and panel
// templates, a fresh save folder, the economy loaded as at boot, the timer
// service and a runtime to step frames. Panels are found by their scene path.

#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "economy/GoldUtils.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExtComponents.h"
#include "engine/ui/Text.h"
#include "host/KivSdkMgr.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "support/GameState.h"
#include "support/TempDir.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/dialogs/VideoReward.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameUIComponents.h"

namespace NimbraTest {

class DialogTest : public ::testing::Test {
protected:
    DialogTest()
        : _clock(std::make_unique<Engine::ManualWallClock>(
              Engine::WallClock::TicksFromCivil(2026, 3, 10, 12))) {}

    void SetUp() override {
        using namespace Nimbra;
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        Engine::RegisterEngineExtComponents();
        RegisterGameUIComponents();
        UIManager::ResetForTests();
        SimpleTipsUI::ResetForTests();
        VideoReward::ResetForTests();
        KivSdkMgr::ResetForTests();
        GameState::Start(dir.path());
    }
    void TearDown() override { GameState::Stop(); }

    static Nimbra::CatManager& Cats() { return Nimbra::CatManager::Instance(); }
    static Nimbra::FishManager& Fish() { return Nimbra::FishManager::Instance(); }

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    // Lets an opened panel load and start.
    void Settle() { Frames(3); }

    static Engine::GameObject* Find(Nimbra::UINameCode code, const std::string& path) {
        return Engine::GameObject::FindAny("UIRoot/UI Canvas/2/" + Nimbra::ToString(code) + "/" +
                                           path);
    }
    static std::string TextAt(Nimbra::UINameCode code, const std::string& path) {
        Engine::GameObject* o = Find(code, path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text() : "<missing " + path + ">";
    }
    static bool ActiveAt(Nimbra::UINameCode code, const std::string& path) {
        Engine::GameObject* o = Find(code, path);
        return o && o->activeInHierarchy();
    }
    // Clicks the button at `path` as a player would (its target gets the id).
    void Click(Nimbra::UINameCode code, const std::string& path) {
        Engine::GameObject* o = Find(code, path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Engine::Button>()->Click();
        Frames(1);
    }
    // The host answers the latest video request as watched (again).
    static void HostRepliesVideoWatched() {
        Nimbra::KivSdkMgr::Deliver("OnOpenVideoAd", R"({"msg": 1, "type": 20001})");
    }

    Engine::Runtime rt;
    TempDir dir;

private:
    Engine::ScopedWallClock _clock;
};

}  // namespace NimbraTest
