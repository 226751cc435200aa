#pragma once
// The game's own red-packet counters: those earned by merging and not yet
// opened, and two per-day counts with fixed daily limits. Loaded once on first
// use (with a reset of the per-day counts on the first start of a new day),
// saved after every change and announced with RedDataChangeEvent. Called by
// the cat field controller and the red-packet entry buttons; main thread only.

#include <cstdint>
#include <string>

#include "core/ScopedSubscription.h"
#include "core/Singleton.h"
#include "core/events/GameEvents.h"
#include "host/RedStoData.h"

namespace Nimbra {

class ClientDataManager : public Singleton<ClientDataManager> {
public:
    using RedStoData = Nimbra::RedStoData;
    // Published after every counter change made through the operations below.
    using RedDataChangeEvent = Nimbra::RedDataChangeEvent;

    static constexpr int32_t MaxMissionRpNum = 99;
    static constexpr int32_t DailyReceiveRpLimit = 10;
    static constexpr int32_t DailySkyRpLimit = 20;

    const std::string StoKey = "RedSto";

    const RedStoData& Data() const { return _data; }
    int32_t MissionRpNum() const { return _data.MissionRpNum; }
    int32_t ReceiveRpNum() const { return _data.ReceiveRpNum; }
    int32_t SkyRpNum() const { return _data.SkyRpNum; }
    // Red packets still open today; not clamped, so callers test > 0.
    int32_t LeftReceiveRpNum() const;
    int32_t LeftSkyRpNum() const;

    // Each change saves the record, then publishes RedDataChangeEvent.
    void IncMissionRpNum();  // up to 99
    void DecMissionRpNum();  // down to 0
    void IncSkyRpNum();
    void IncReceiveRpNum();

    // On DownloadStorageEvent (subscribed for the instance's lifetime): adopt
    // the "RedSto" record of the host's save set when it has one, and save it.
    // No day check, no event.
    void OnDownloadStorage(const DownloadStorageEvent& event);

    ~ClientDataManager();

private:
    friend class Singleton<ClientDataManager>;
    ClientDataManager();

    void SaveAndNotify();
    void Save();

    RedStoData _data;
    ScopedSubscription _downloadSubscription;
};

}  // namespace Nimbra
