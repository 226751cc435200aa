#pragma once
// A world for the yard's tests: the shipped assets and tables, a fresh save
// folder, the economy loaded as at boot with the cats a test asks for, and
// the scene "game" loaded into a runtime that steps frames.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Random.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ExtComponents.h"
#include "field/CatController.h"
#include "field/UnitCat.h"
#include "host/KivSdkMgr.h"
#include "pool/ParticleVfxPool.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "support/GameState.h"
#include "support/TempDir.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameUIComponents.h"

namespace NimbraTest {

class YardTest : public ::testing::Test {
protected:
    YardTest()
        : _clock(std::make_unique<Engine::ManualWallClock>(
              Engine::WallClock::TicksFromCivil(2026, 3, 10, 12))) {}

    void SetUp() override {
        using namespace Nimbra;
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        Engine::RegisterEngineExtComponents();
        RegisterParticleVfxComponents();
        RegisterGameUIComponents();
        UIManager::ResetForTests();
        SimpleTipsUI::ResetForTests();
        KivSdkMgr::ResetForTests();
        GameState::Start(dir.path());
    }
    void TearDown() override { GameState::Stop(); }

    static Nimbra::CatManager& Cats() { return Nimbra::CatManager::Instance(); }
    static Nimbra::FishManager& Fish() { return Nimbra::FishManager::Instance(); }

    // Enters the cats (by id) beside the new player's cat 1, then loads the yard.
    void LoadYard(std::initializer_list<int> ids = {}) {
        for (int id : ids) Cats().AddNewCat(id);
        ASSERT_TRUE(Engine::SceneManager::LoadScene("game"));
        Frames(2);
        ASSERT_NE(Controller(), nullptr);
    }
    static Nimbra::CatController* Controller() { return Nimbra::CatController::Instance(); }
    static Nimbra::UnitCat* Cat(int index) { return Controller()->GetCat(index); }
    static Engine::Vector3 Pos(const Nimbra::UnitCat& cat) { return cat.transform().position(); }

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    Engine::Runtime rt;
    TempDir dir;

private:
    Engine::ScopedWallClock _clock;
};

}  // namespace NimbraTest
