#include "app/GameSession.h"

#include <nlohmann/json.hpp>

#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/debug/StateDump.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "host/KivSdkMgrComponent.h"
#include "settings/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"

namespace Nimbra::App {
namespace {

// Records are written with insertion-ordered JSON; the dump takes plain JSON.
template <class Record>
nlohmann::json RecordJson(const Record& record) {
    // The two JSON types differ in how they store objects, so the record goes through text. The
    // result has its keys sorted rather than in the order written.
    nlohmann::ordered_json ordered = record;
    return nlohmann::json::parse(ordered.dump());
}

}  // namespace

// The flush comes last so that it also covers what the two saves above it have just written.
void GameSession::SaveVolatileRecords() {
    FishManager::Instance().SaveOnExit();
    TimerManager::SaveOnExit();
    StorageHelper::FlushWrites();  // the process may end or be frozen next
}

void GameSession::Start() {
    StorageManager::SetPersistentDataPath(Engine::Application::persistentDataPath());
    // Without threads (the browser) every save writes its file at once.
    if (Engine::Platform::HasThreads()) StorageHelper::StartWriter();
    StorageHelper::HoldServerData();  // until the boot has loaded the records
    KivSdkMgrComponent::CreateListener();
    KivSdkMgr::SetHooks({.setMusicOn = [](bool on) { SettingManager::SetIsMusicOn(on); },
                         .setSoundOn = [](bool on) { SettingManager::SetIsSoundOn(on); },
                         .isVibrateOn = [] { return SettingManager::IsVibrateOn(); }});
    ClientDataManager::Instance();

    _connections.emplace_back(
        Engine::Application::quitting().Connect([] { SaveVolatileRecords(); }));
    _connections.emplace_back(Engine::Application::pauseChanged().Connect([](bool paused) {
        if (paused) SaveVolatileRecords();
    }));
    // Before the boot has loaded a record it is dumped as null: reading it
    // would load it early (and the boot would load it a second time).
    _connections.emplace_back(Engine::StateDump::AddSection("cat", []() -> nlohmann::json {
        CatManager& cats = CatManager::Instance();
        return cats.IsLoaded() ? RecordJson(cats.Data()) : nlohmann::json();
    }));
    _connections.emplace_back(Engine::StateDump::AddSection("fish", []() -> nlohmann::json {
        FishManager& fish = FishManager::Instance();
        return fish.IsLoaded() ? RecordJson(fish.Data()) : nlohmann::json();
    }));
    _connections.emplace_back(Engine::StateDump::AddSection(
        "timer", [] { return RecordJson(TimerExecuter::Instance().StorageData()); }));
    _connections.emplace_back(Engine::StateDump::AddSection("setting", []() -> nlohmann::json {
        const auto& data = SettingManager::Data();
        return data ? RecordJson(*data) : nlohmann::json();
    }));
    _connections.emplace_back(Engine::StateDump::AddSection(
        "red", [] { return RecordJson(ClientDataManager::Instance().Data()); }));
}

}  // namespace Nimbra::App
