#pragma once
// The timer service's place on the engine's frame loop: a persistent scene
// object "TimerExecuter", made on first use of Instance() (by
// TimerManager::Init). Each Update ticks TimerExecuter with the frame's game
// time; while it lives it hands the host's save sets (DownloadStorageEvent)
// to TimerExecuter. The timers and the record live in TimerExecuter, so they
// outlive this object should it ever be destroyed and made again.

#include "core/PersistentRunner.h"
#include "core/ScopedSubscription.h"
#include "core/events/GameEvents.h"

namespace Nimbra {

class TimerExecuterComponent : public PersistentRunner<TimerExecuterComponent> {
public:
    static constexpr const char* kObjectName = "TimerExecuter";

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnDownloadStorage(const DownloadStorageEvent& event);

    ScopedSubscription _download;
};

}  // namespace Nimbra
