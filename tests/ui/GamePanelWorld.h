#pragma once
// A world for tests of the game's own panels over the shipped assets: a
// runtime, save storage in a temp folder, the tables loaded, the settings
// record loaded, every game component type registered, and the managers and
// the time scale reset. Restart() is the next start over the same save files.

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/object/GameObject.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/TimeScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExtComponents.h"
#include "settings/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "support/TempDir.h"
#include "tables/TableManager.h"
#include "ui/boot/ProcessReset.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameUIComponents.h"

namespace NimbraTest {

class GamePanelWorld {
public:
    GamePanelWorld() {
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        Nimbra::StorageManager::SetPersistentDataPath(_dir.path());
        Restart();
    }
    ~GamePanelWorld() {
        ResetManagers();
        _runtime.reset();
    }

    void Restart() {
        ResetManagers();
        _runtime.reset();
        _runtime = std::make_unique<Engine::Runtime>();
        Engine::AudioOutput::SetBackend(nullptr);
        Engine::RegisterEngineExtComponents();
        Nimbra::RegisterGameUIComponents();
        Nimbra::TableManager::LoadAllTablesSync();
        Nimbra::SettingManager::Init();
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) _runtime->Step(dt);
    }
    // Opens a panel and lets its asynchronous open finish.
    void Open(Nimbra::UINameCode code) {
        Nimbra::UIManager::OpenUI(code);
        Frames(3);
    }
    // Clicks the button at a scene path, as a tap on it would.
    static bool Click(const std::string& path) {
        Engine::GameObject* o = Engine::GameObject::Find(path);
        auto* button = o ? o->GetComponent<Engine::Button>() : nullptr;
        if (!button) return false;
        button->Click();
        return true;
    }

private:
    static void ResetManagers() { Nimbra::ResetGameProcessForTests(); }

    TempDir _dir;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace NimbraTest
