/*
 * Clears the static state one owner after another: the UI, the economy, timers, settings, storage,
 * tables and host, and last the engine's time scale.
 */
#include "ui/boot/ProcessReset.h"

#include "audio/AudioManager.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/time/TimeScale.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "settings/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "tables/AwardUtils.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/boot/LoginUI.h"
#include "ui/boot/Main.h"
#include "ui/dialogs/VideoReward.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void ResetGameProcessForTests() {
    UIManager::ResetForTests();
    SimpleTipsUI::ResetForTests();
    // Clears the started flag; without this the next login panel would destroy itself instead of
    // loading the game.
    LoginUI::ResetForTests();
    // Empties the instance handle, so a boot component from an earlier run is no longer returned
    // by Main::Instance.
    Main::ResetForTests();
    CatManager::ResetInstanceForTests();
    FishManager::ResetInstanceForTests();
    ClientDataManager::ResetInstanceForTests();
    TimerManager::ResetForTests();
    TimerExecuter::ResetInstanceForTests();
    SettingManager::ResetForTests();
    AudioManager::ResetForTests();
    StorageHelper::ResetForTests();
    UserManager::ResetForTests();
    TableManager::ResetInstanceForTests();
    GlobalParamManager::ResetInstanceForTests();
    AwardUtils::ResetForTests();
    VideoReward::ResetForTests();
    KivSdkMgr::ResetForTests();
    Engine::TimeScale::Reset();
}

}  // namespace Nimbra
