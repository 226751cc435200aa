#pragma once
// The game's state as the boot leaves it, for tests over the shipped assets:
// saves in a given folder, every table, the timer service, the cat and fish
// records loaded and the random source seeded; and everything back to nothing
// afterwards. Header only: it is for test programs that link the game.

#include <filesystem>

#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/platform/Random.h"
#include "storage/StorageManager.h"
#include "tables/TableManager.h"
#include "time/TimerManager.h"
#include "ui/boot/ProcessReset.h"

namespace NimbraTest::GameState {

inline void Start(const std::filesystem::path& saves) {
    using namespace Nimbra;
    StorageManager::SetPersistentDataPath(saves);
    ResetGameProcessForTests();
    TableManager::LoadAllTablesSync();
    TimerManager::Init();
    Engine::Random::Seed(7);
    CatManager::Instance().LoadData();
    FishManager::Instance().LoadData();
}

inline void Stop() {
    Nimbra::ResetGameProcessForTests();
}

}  // namespace NimbraTest::GameState
