#pragma once
// Every event of the game, published through EventManager under its own
// class. The events of later classes live here at namespace level; their
// owners add a nested alias (e.g. `using CatDataChangeEvent =
// Nimbra::CatDataChangeEvent;` in CatManager). Names that would collide:
//   KivSdkMgr::DataChangeEvent            -> HostDataChangeEvent
//   GuideUI::CompleteEvent                -> GuideCompleteEvent
//   StorageHelper::DownloadStorageEvent   -> DownloadStorageEvent
//   UserPortraitManager::PortraitDownloadedEvent -> PortraitDownloadedEvent
//   UserManager::Server*RespEvent         -> Server*RespEvent

#include <string>

#include "core/events/EventKinds.h"

namespace Nimbra {

// --- Events of the game's own managers -------------------------------------

// CatManager saved its record. Refresh from CatManager.
class CatDataChangeEvent final : public SharedEvent<CatDataChangeEvent> {};

// Fish was added or taken. Refresh from FishManager.
class FishDataChangeEvent final : public SharedEvent<FishDataChangeEvent> {};

// A red-packet counter of ClientDataManager changed.
class RedDataChangeEvent final : public SharedEvent<RedDataChangeEvent> {};

// The host's user information arrived (KivSdkMgr).
class HostDataChangeEvent final : public SharedEvent<HostDataChangeEvent> {};

// A merge made during the guide has finished (for GuideUI).
class GuideCompleteEvent final : public SharedEvent<GuideCompleteEvent> {};

// The host's save set has replaced the save cache (StorageHelper).
class DownloadStorageEvent final : public SharedEvent<DownloadStorageEvent> {};

// A portrait download has finished; Url names it (set before each publish).
class PortraitDownloadedEvent final : public SharedEvent<PortraitDownloadedEvent> {
public:
    using SharedEvent::NotifyEvent;
    static void NotifyEvent(std::string url) {
        Instance().Url = std::move(url);
        NotifyEvent();
    }

    std::string Url;
};

// --- Host replies and host features (no publisher or subscriber yet) -------

class ServerVideoCoinRespEvent final : public SharedEvent<ServerVideoCoinRespEvent> {
public:
    using SharedEvent::NotifyEvent;
    static void NotifyEvent(std::string serverVideoCoinType) {
        Instance().ServerVideoCoinType = std::move(serverVideoCoinType);
        NotifyEvent();
    }

    std::string ServerVideoCoinType;
};

class ServerWithdrawConfigRespEvent final : public SharedEvent<ServerWithdrawConfigRespEvent> {};
class ServerWithdrawHistoryRespEvent final : public SharedEvent<ServerWithdrawHistoryRespEvent> {};
class AudioChangeEvent final : public SharedEvent<AudioChangeEvent> {};
class CashLotteryUpdateEvent final : public SharedEvent<CashLotteryUpdateEvent> {};
class CashTaskVideoPointUpdateEvent final : public PooledEvent<CashTaskVideoPointUpdateEvent> {};
class DepositPointUpdateEvent final : public SharedEvent<DepositPointUpdateEvent> {};
class DrawPointUpdateEvent final : public SharedEvent<DrawPointUpdateEvent> {};
class GameTaskUpdateEvent final : public SharedEvent<GameTaskUpdateEvent> {};
class LuckyWheelUpdateEvent final : public SharedEvent<LuckyWheelUpdateEvent> {};
class MissionRPEvent final : public SharedEvent<MissionRPEvent> {};
class RedPointUpdateEvent final : public SharedEvent<RedPointUpdateEvent> {};
class SignVideoPointUpdateEvent final : public SharedEvent<SignVideoPointUpdateEvent> {};
class UserVipUpdateEvent final : public SharedEvent<UserVipUpdateEvent> {};

}  // namespace Nimbra
