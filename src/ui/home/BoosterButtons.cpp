/*
 * Keeps a booster's label, badge and side effects in step with its ticker. Update feeds the
 * ticker, the callback registered in Awake runs Refresh, and Refresh passes the running state to
 * OnRefresh, where a subclass can act on it.
 */
#include "ui/home/BoosterButtons.h"

#include "economy/CatManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScale.h"
#include "engine/ui/Text.h"
#include "ui/home/HomeActions.h"

namespace Nimbra {

void BoosterCatButton::Awake() {
    // The callback reports changes only, so the state at wake is drawn here; a booster already
    // running takes effect at once.
    Refresh();
    Ticker().OnMMSSChange(this, [this] { Refresh(); });
}

void BoosterCatButton::OnDestroy() {
    Ticker().OffMMSSChange(this);
}

void BoosterCatButton::Update() {
    // Scaled time would pass twice as fast at double speed, so 60 s of boost would last 30.
    Ticker().Update(Engine::Time::unscaledDeltaTime);
}

void BoosterCatButton::Refresh() {
    const BoosterTicker& ticker = Ticker();
    const bool running = ticker.Timer > 0;
    if (Engine::Text* text = _countdownText.Get()) {
        text->SetText(ticker.LeftTime());
        if (Engine::GameObject* badge = text->gameObject().parent()) badge->SetActive(running);
    }
    // Outside the text check, so the game speed follows the booster even without a label.
    OnRefresh(running);
}

void BoosterCatButton::OnButtonClickEvent(int arg) {
    HomeWidget::OnButtonClickEvent(arg);
    if (arg == 0) HomeActions::OpenPanel(PanelCode());
}

template <class T>
void BoosterCatButton::RegisterFields(const char* name) {
    Engine::ComponentRegistry::Register<T>(name).Field("countdownText",
                                                       &BoosterCatButton::_countdownText);
}

BoosterTicker& AutoMergeCatButton::Ticker() const {
    return CatManager::Instance().AutoMergeTicker();
}

void AutoMergeCatButton::Register() {
    RegisterFields<AutoMergeCatButton>("AutoMergeCatButton");
}

BoosterTicker& MultipleOutputCatButton::Ticker() const {
    return CatManager::Instance().MultipleOutputTicker();
}

void MultipleOutputCatButton::OnRefresh(bool running) {
    Engine::TimeScale::SetSpeed(running ? kBoostedSpeed : 1.0f);
}

void MultipleOutputCatButton::OnDestroy() {
    // The base drops the ticker callback first, so no later Refresh can set the boosted speed
    // again after the reset.
    BoosterCatButton::OnDestroy();
    Engine::TimeScale::SetSpeed(1);
}

void MultipleOutputCatButton::Register() {
    RegisterFields<MultipleOutputCatButton>("MultipleOutputCatButton");
}

}  // namespace Nimbra
