/*
 * Passes frame time and save-set events on to the TimerExecuter singleton, keeping no timer state
 * here.
 */
#include "time/TimerExecuterComponent.h"

#include "engine/time/Time.h"
#include "time/TimerExecuter.h"

namespace Nimbra {

void TimerExecuterComponent::Awake() {
    // The handler is bound to this object, so OnDestroy must end the subscription.
    _download = ScopedSubscription::Make<DownloadStorageEvent>(
        EventHandler::Of<&TimerExecuterComponent::OnDownloadStorage>(*this));
}

void TimerExecuterComponent::Update() {
    TimerExecuter::Instance().Tick(Engine::Time::deltaTime);
}

void TimerExecuterComponent::OnDestroy() {
    _download.Reset();
}

void TimerExecuterComponent::OnDownloadStorage(const DownloadStorageEvent&) {
    TimerExecuter::Instance().OnDownloadStorage();
}

}  // namespace Nimbra
