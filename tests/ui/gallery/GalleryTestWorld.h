#pragma once
// A world for the gallery panels: a headless runtime over the shipped assets
// (templates, sprites, tables), a fresh data folder, the cat economy booted,
// and helpers to unlock cats, open a panel and find its parts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ExtComponents.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tables/AwardUtils.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimeTicks.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/boot/ProcessReset.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameUIComponents.h"

namespace NimbraTest {

class GalleryTest : public ::testing::Test {
protected:
    GalleryTest()
        : _clock(std::make_unique<Engine::ManualWallClock>(
              Nimbra::LocalTicks(2026, 3, 10, 12, 0, 0))) {}

    void SetUp() override {
        using namespace Nimbra;
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        StorageManager::SetPersistentDataPath(dir.path());
        ResetGameProcessForTests();
        Engine::AudioOutput::SetBackend(nullptr);
        _runtime = std::make_unique<Engine::Runtime>();
        Engine::RegisterEngineExtComponents();
        RegisterGameUIComponents();
        TableManager::LoadAllTablesSync();
        TimerManager::Init();
    }

    void TearDown() override {
        using namespace Nimbra;
        UIManager::ResetForTests();
        _runtime.reset();
        ResetGameProcessForTests();
    }

    static Nimbra::CatManager& Cats() { return Nimbra::CatManager::Instance(); }

    // Boots the economy, then marks these cats as owned once and saves.
    static void Boot(const std::vector<int>& unlocked) {
        Cats().LoadData();
        for (int id : unlocked)
            if (!Cats().IsCatUnlock(id)) Cats().IncreaseCatHistoryNum(id);
        Cats().SaveData();
    }
    // The normal cats' ids 1..n.
    static std::vector<int> Normals(int n) {
        std::vector<int> ids;
        for (int i = 1; i <= n; ++i) ids.push_back(i);
        return ids;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) _runtime->Step(1.0 / 60);
    }

    // Opens a panel and runs frames until it is there; null when it never came.
    template <class Panel>
    Panel* Open(Nimbra::UINameCode code) {
        Nimbra::UIManager::OpenUI(code);
        for (int i = 0; i < 10 && !Nimbra::UIManager::GetUI(code); ++i) Frames(1);
        Frames(1);
        return dynamic_cast<Panel*>(Nimbra::UIManager::GetUI(code));
    }

    LogCapture log;
    TempDir dir;

private:
    Engine::ScopedWallClock _clock;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace NimbraTest
