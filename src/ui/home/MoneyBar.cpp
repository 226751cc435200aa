/*
 * Keeps a text showing KivSdkMgr::RpNum: Start writes the first value and each data change event
 * writes it again through Refresh. Awake sets the instance and subscribes, and OnDestroy undoes
 * both.
 */
#include "ui/home/MoneyBar.h"

#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "host/KivSdkMgr.h"

namespace Nimbra {

void MoneyBar::Awake() {
    s_instance = this;
    gameObject().SetActive(IsEnable);
    _subscription = ScopedSubscription::Make<KivSdkMgr::DataChangeEvent>(
        EventHandler::Keyed(this, 1, [this](const EventBase&) { Refresh(); }));
}

void MoneyBar::Start() {
    Refresh();
}

void MoneyBar::OnDestroy() {
    // Only the bar that holds the slot clears it, so another bar that woke in the meantime stays
    // reachable.
    if (s_instance.Get() == this) s_instance.Reset();
    _subscription.Reset();
}

void MoneyBar::Refresh() {
    if (Engine::Text* text = _numText.Get()) text->SetText(std::to_string(KivSdkMgr::RpNum()));
}

void MoneyBar::OnButtonClickEvent(int arg) {
    HomeWidget::OnButtonClickEvent(arg);
    if (arg == 0) KivSdkMgr::OpenWithdraw();
}

void MoneyBar::Register() {
    Engine::ComponentRegistry::Register<MoneyBar>("MoneyBar")
        .Field("numText", &MoneyBar::_numText)
        .Field("icon", &MoneyBar::_icon);
}

}  // namespace Nimbra
