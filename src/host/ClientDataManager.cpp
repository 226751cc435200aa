#include "host/ClientDataManager.h"

#include <algorithm>
#include <limits>

#include "engine/time/WallClock.h"
#include "storage/StorageHelper.h"

namespace Nimbra {
namespace {

// Counters may come from a damaged or foreign save: arithmetic is done wide
// and brought back into the 32-bit range instead of overflowing.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// 00:00:00 of the local day that holds `ticks` (local ticks count whole days from year 1).
int64_t MidnightOf(int64_t ticks) {
    constexpr int64_t kTicksPerDay = 86'400 * Engine::kTicksPerSecond;
    int64_t rest = ticks % kTicksPerDay;
    if (rest < 0) rest += kTicksPerDay;
    return ticks - rest;
}

}  // namespace

ClientDataManager::ClientDataManager() {
    _downloadSubscription = ScopedSubscription::Make<DownloadStorageEvent>(
        EventHandler::Of<&ClientDataManager::OnDownloadStorage>(*this));
    const int64_t now = Engine::WallClock::NowTicks();
    if (auto stored = StorageHelper::Load<RedStoData>(StoKey)) {
        _data = *stored;
    } else {
        _data = RedStoData{.LastUpdateTicks = now};
    }
    // A new day resets the per-day counts; the next save stores the reset.
    if (_data.LastUpdateTicks < MidnightOf(now)) {
        _data.ReceiveRpNum = 0;
        _data.SkyRpNum = 0;
    }
}

ClientDataManager::~ClientDataManager() = default;

int32_t ClientDataManager::LeftReceiveRpNum() const {
    return Clamp32(int64_t{DailyReceiveRpLimit} - _data.ReceiveRpNum);
}

int32_t ClientDataManager::LeftSkyRpNum() const {
    return Clamp32(int64_t{DailySkyRpLimit} - _data.SkyRpNum);
}

void ClientDataManager::IncMissionRpNum() {
    _data.MissionRpNum =
        Clamp32(std::min<int64_t>(int64_t{_data.MissionRpNum} + 1, MaxMissionRpNum));
    SaveAndNotify();
}

void ClientDataManager::DecMissionRpNum() {
    _data.MissionRpNum = Clamp32(std::max<int64_t>(int64_t{_data.MissionRpNum} - 1, 0));
    SaveAndNotify();
}

void ClientDataManager::IncSkyRpNum() {
    _data.SkyRpNum = Clamp32(int64_t{_data.SkyRpNum} + 1);
    SaveAndNotify();
}

void ClientDataManager::IncReceiveRpNum() {
    _data.ReceiveRpNum = Clamp32(int64_t{_data.ReceiveRpNum} + 1);
    SaveAndNotify();
}

void ClientDataManager::OnDownloadStorage(const DownloadStorageEvent&) {
    auto cached = StorageHelper::GetCacheData<RedStoData>(StoKey);
    if (!cached) return;
    _data = *cached;
    Save();
}

void ClientDataManager::Save() {
    _data.LastUpdateTicks = Engine::WallClock::NowTicks();
    StorageHelper::Save(StoKey, _data);
}

void ClientDataManager::SaveAndNotify() {
    Save();
    RedDataChangeEvent::NotifyEvent();
}

}  // namespace Nimbra
