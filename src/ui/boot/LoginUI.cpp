/*
 * Runs the start-up as coroutines: OnUIOpen starts the looping loading text next to LoadGame,
 * which awaits LoadGameInstantly and then takes the panel down. The static s_started flag is
 * shared by all login panels and lets one start-up through. Table errors and a failed scene load
 * are logged and the sequence goes on; only the cat and fish data are held back when the global
 * parameters are unusable. That is why the greeting step first asks whether the cats were loaded.
 */
#include "ui/boot/LoginUI.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "host/KivSdkMgr.h"
#include "settings/SettingManager.h"
#include "storage/StorageHelper.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimerManager.h"
#include "ui/boot/GreetingPopups.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void LoginUI::Open(bool isFromLogout) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra(kIsFromLogoutKey, isFromLogout);
    UIManager::OpenUI(UINameCode::LoginUI, std::move(param));
}

// Looks at the keys only, not at the cats kept under them, and tests 2 first so that it wins over
// 1: a pool {1: 5, 2: 7} gives 2, {1: 5} gives 1, and {3: 5} or an empty pool gives 0.
int LoginUI::GuideIdForPool(const CatStoData::IntDict& pool) {
    if (pool.contains(2)) return 2;
    if (pool.contains(1)) return 1;
    return 0;
}

void LoginUI::OnUIOpen() {
    if (s_started) {
        KLog::W(kTag, "OnUIOpen; the game has started already; closing");
        // Not DestroySelf: a panel being made is registered only after this returns.
        Engine::Destroy(&gameObject());
        return;
    }
    // Set before the routines start, so a panel opened while the first is still loading is turned
    // away as well.
    s_started = true;
    _loadingStrIndex = 0;
    _loadingTextRoutine = StartRoutine(LoadingTextCycle());
    KLog::D(kTag, "StartLoadGame");
    StartRoutine(LoadGame());
}

Engine::Routine LoginUI::LoadingTextCycle() {
    // The loop has no end of its own; LoadGame stops it through the stored handle.
    while (true) {
        // The wait comes first, so the text set in the template stays for the first half second.
        co_await Engine::Seconds{kLoadingTextStep};
        if (Engine::Text* text = _loadingText.Get())
            text->SetText(kLoadingStrArr[static_cast<std::size_t>(_loadingStrIndex)]);
        // With four strings the index runs 0, 1, 2, 3 and back to 0, since (3 + 1) % 4 is 0.
        _loadingStrIndex = (_loadingStrIndex + 1) % static_cast<int>(kLoadingStrArr.size());
    }
}

Engine::Routine LoginUI::LoadGame() {
    KLog::D(kTag, "LoadGame");
    co_await LoadGameInstantly();
    // The panel's last step comes before it goes, so the text cycle and the
    // mask never outlive the start-up.
    StopRoutine(_loadingTextRoutine);
    UIManager::CloseUI(UINameCode::LoadingMaskUI);
    DestroySelf();
}

Engine::Routine LoginUI::LoadGameInstantly() {
    KLog::D(kTag, "LoadGameInstantly;");
    SettingManager::Init();
    TimerManager::Init();

    co_await TableManager::LoadAllTables();
    if (!TableManager::DataErrors().empty())
        KLog::E(kTag, "LoadGameInstantly; tables have data errors; see the lines above");

    AudioManager::PlayMusic(AudioMusicCode::bgm_1);
    if (GlobalParamManager::Instance().IsValid()) {
        CatManager::Instance().LoadData();
        FishManager::Instance().LoadData();
    } else {
        KLog::E(kTag, "LoadGameInstantly; global parameters are not usable; the economy stays off");
    }
    StorageHelper::AcceptServerData();  // a host save set held meanwhile may come in now

    auto scene = Engine::SceneManager::LoadSceneAsync(kGameScene);
    co_await scene;
    if (scene->failed())
        KLog::E(kTag, fmt::format("LoadGameInstantly; scene={}; {}", kGameScene, scene->error()));

    // Awaited so that a greeting pop-up is chosen only after the home screen's opening has
    // finished.
    co_await UIManager::OpenUIAsync(UINameCode::HomeUI);
    OpenGreetingPopup();
}

void LoginUI::OpenGreetingPopup() {
    if (CatManager::Instance().IsLoaded()) {
        const auto& pool = CatManager::Instance().CatPool();
        KLog::D(kTag, fmt::format("cat pool size = {}", pool.size()));
        const int guideId = GuideIdForPool(pool);
        // A guide takes precedence: the offline award is not even considered while one is due.
        if (guideId == 1 || guideId == 2) {
            KLog::D(kTag, fmt::format("OpenGreetingPopup; guideId={}", guideId));
            GreetingPopups::OpenGuide(guideId);
        } else if (CatManager::Instance().IsOfflineAwardAvailable() &&
                   CatManager::Instance().AutoFishOutputSumNumPerSec() > 0) {
            KLog::D(kTag, "OpenGreetingPopup; offline award");
            GreetingPopups::OpenOffline();
        } else {
            KLog::D(kTag, "OpenGreetingPopup; none");
        }
    }
    KivSdkMgr::OpenNewbeeDp();
}

void LoginUI::Register() {
    Engine::ComponentRegistry::Register<LoginUI>("LoginUI").Field("loadingText",
                                                                  &LoginUI::_loadingText);
}

}  // namespace Nimbra
