/*
 * Shows the mission red packet count and lowers it once per answered request. OnButtonAwake writes
 * the text and subscribes Refresh to the counter change event. A click with a positive count asks
 * the host, and the callback changes the count in ClientDataManager, not in the button.
 */
#include "ui/home/red/RedLuckyRPButton.h"

#include <memory>
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra {

void RedLuckyRPButton::OnButtonAwake() {
    Refresh();
    _subscription = ScopedSubscription::Make<ClientDataManager::RedDataChangeEvent>(
        EventHandler::Keyed(this, 1, [this](const EventBase&) { Refresh(); }));
}

void RedLuckyRPButton::OnButtonDestroy() {
    _subscription.Reset();
}

void RedLuckyRPButton::Refresh() {
    if (Engine::Text* text = _countText.Get())
        text->SetText(std::to_string(ClientDataManager::Instance().MissionRpNum()));
}

void RedLuckyRPButton::OnButtonClickEvent(int arg) {
    RedHomeButtonBase::OnButtonClickEvent(arg);
    if (arg != 0) return;
    if (ClientDataManager::Instance().MissionRpNum() <= 0) {
        SimpleTipsUI::TipMessage(kNoneLeftTip);
        return;
    }
    // One red packet per request, also when the host answers twice.
    auto opened = std::make_shared<bool>(false);
    // The callback holds the flag but not the button, so it can still count after the button is
    // gone. Each click makes its own flag, so two requests can take one each.
    KivSdkMgr::OpenMissionRp([opened] {
        if (*opened) return;
        *opened = true;
        ClientDataManager::Instance().DecMissionRpNum();
    });
}

void RedLuckyRPButton::Register() {
    Engine::ComponentRegistry::Register<RedLuckyRPButton>("RedLuckyRPButton")
        .Field("countText", &RedLuckyRPButton::_countText)
        .Field("location", &RedLuckyRPButton::_location);
}

}  // namespace Nimbra
