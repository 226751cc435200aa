#pragma once
// The game's state as the boot leaves it, for tests over the shipped assets:
// saves in a given folder, every table, the timer service, the cat and fish
// records loaded and the random source seeded; and everything back to nothing
// afterwards. Header only: it is for test programs that link the game.

#include <filesystem>

#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/platform/Random.h"
#include "host/KivSdkMgr.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/framework/UIManager.h"

namespace NimbraTest::GameState {

inline void Start(const std::filesystem::path& saves) {
    using namespace Nimbra;
    StorageManager::SetPersistentDataPath(saves);
    UserManager::ResetForTests();
    StorageHelper::ResetForTests();
    TableManager::ResetInstanceForTests();
    GlobalParamManager::ResetInstanceForTests();
    TableManager::LoadAllTablesSync();
    CatManager::ResetInstanceForTests();
    FishManager::ResetInstanceForTests();
    TimerManager::ResetForTests();
    TimerExecuter::ResetInstanceForTests();
    TimerManager::Init();
    Engine::Random::Seed(7);
    CatManager::Instance().LoadData();
    FishManager::Instance().LoadData();
}

inline void Stop() {
    using namespace Nimbra;
    UIManager::ResetForTests();
    KivSdkMgr::ResetForTests();
    CatManager::ResetInstanceForTests();
    FishManager::ResetInstanceForTests();
    TimerManager::ResetForTests();
    TimerExecuter::ResetInstanceForTests();
    StorageHelper::ResetForTests();
    TableManager::ResetInstanceForTests();
    GlobalParamManager::ResetInstanceForTests();
}

}  // namespace NimbraTest::GameState
