/*
 * Shows the fish amount and output rate, and plays fish rains with their gain text. Change events
 * set a new goal for the rolling counter, Update advances it, and ShowCurrent writes the text. A
 * rain adds no fish itself: it starts the icons, schedules the counter's roll to match them, and
 * leaves a routine to show the gain.
 */
#include "ui/home/FishBar.h"

#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "economy/GoldUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "field/YardPanels.h"
#include "ui/effects/BezierRainUI.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void FishBar::Awake() {
    _catSubscription = ScopedSubscription::Make<CatDataChangeEvent>(
        EventHandler::Keyed(this, 1, [this](const EventBase&) { RefreshSpeed(); }));
    _fishSubscription = ScopedSubscription::Make<FishDataChangeEvent>(
        EventHandler::Keyed(this, 2, [this](const EventBase&) { RefreshCurrent(); }));
    s_instance = this;
    // The yard's fish rains and flying fish find the bar through these links.
    Engine::Handle<FishBar> self(this);
    // The links hold a handle rather than the bar itself, so a call made after the bar is gone
    // does nothing.
    YardPanels::links().fishRain = [self](Engine::Vector3 from, int iconNum, double amount) {
        if (FishBar* bar = self.Get()) bar->PlayFishRainAnimation(from, iconNum, amount);
    };
    YardPanels::links().fishBarIcon = [self]() -> Engine::GameObject* {
        FishBar* bar = self.Get();
        return bar ? bar->Icon() : nullptr;
    };
}

void FishBar::Start() {
    // Jumps so that the first amount appears at once instead of counting up to it.
    _current.Jump(FishManager::Instance().FishNum());
    ShowCurrent();
    RefreshSpeed();
}

void FishBar::Update() {
    const auto dt = static_cast<float>(Engine::Time::deltaTime);
    _sinceText += dt;
    if (!_current.Advance(dt)) return;
    // At 60 frames a second this lets about every fourth frame write. The frame that ends the roll
    // passes whatever the interval, so the final amount is not left unwritten.
    if (_current.Rolling() && _sinceText < kRollTextInterval) return;
    ShowCurrent();
}

void FishBar::OnDestroy() {
    // If another bar has woken since, the instance and links are its own and must stay.
    if (s_instance.Get() == this) {
        s_instance.Reset();
        YardPanels::links().fishRain = nullptr;
        YardPanels::links().fishBarIcon = nullptr;
    }
    _catSubscription.Reset();
    _fishSubscription.Reset();
}

void FishBar::RefreshCurrent() {
    _current.RollTo(FishManager::Instance().FishNum());
    // With no roll under way the text is written here rather than left to Update.
    if (!_current.Rolling()) ShowCurrent();
}

void FishBar::ShowCurrent() {
    Engine::Text* text = _currentText.Get();
    if (!text) return;
    std::string shown = _current.Rolling() ? GoldUtils::ConvertNumAbbreviation(_current.Shown())
                                           : FishManager::Instance().FishText();
    // An unchanged string is not set again, which spares a new layout; abbreviated amounts often
    // repeat during a roll.
    if (shown != text->text()) text->SetText(std::move(shown));
    _sinceText = 0;
}

void FishBar::RefreshSpeed() {
    if (Engine::Text* text = _speedText.Get())
        text->SetText(CatManager::Instance().AutoFishOutputSumPerSecText());
}

void FishBar::PlayFishRainAnimation(Engine::Vector3 fromWorldPos, int iconNum, double fishNum) {
    // Without an icon in the template the fish fly to the bar itself.
    Engine::GameObject* icon = _icon ? _icon.Get() : &gameObject();
    BezierRainUI::Play(BezierRainUI::CoinType::fish, iconNum, fromWorldPos, *icon, nullptr);
    // Holds the amount for 0.9 s, then rolls it over the remaining 1.5 - 0.9 = 0.6 s.
    _current.Schedule(kRainFirstLands, static_cast<float>(kRainSeconds) - kRainFirstLands);
    StartRoutine(GainAfterRain(fishNum));
}

void FishBar::PlayFishRainAnimation(const Engine::GameObject& fromUI, int iconNum, double fishNum) {
    Engine::GameObject* icon = _icon ? _icon.Get() : &gameObject();
    BezierRainUI::Play(BezierRainUI::CoinType::fish, iconNum, fromUI, *icon, nullptr);
    _current.Schedule(kRainFirstLands, static_cast<float>(kRainSeconds) - kRainFirstLands);
    StartRoutine(GainAfterRain(fishNum));
}

Engine::Routine FishBar::GainAfterRain(double fishNum) {
    co_await Engine::Seconds{kRainSeconds};
    PlayGainText(fishNum);
}

void FishBar::PlayGainText(double fishNum) {
    Engine::Text* text = _gainText.Get();
    if (!text) return;
    Engine::RectTransform* rt = text->gameObject().rectTransform();
    text->SetText("+" + GoldUtils::ConvertNumAbbreviation(fishNum));
    // Tweens left from an earlier gain are finished before the position and alpha are reset;
    // otherwise they would go on changing the text along with the new ones.
    Engine::Tweens::Complete(text->gameObject());
    if (rt) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, kGainStartY});
        Engine::Tweens::AnchorPosY(*rt, kGainEndY, 1);
    }
    text->color.a = 0;
    Engine::Tweens::Fade(*text, 1, 1);
    // Alpha rises during the first second, holds until 2 s and is back to 0 at 3 s; the move from
    // -20 to -50 takes only the first second.
    Engine::Tweens::Fade(*text, 0, 1).SetDelay(2);
}

void FishBar::Register() {
    Engine::ComponentRegistry::Register<FishBar>("FishBar")
        .Field("currentText", &FishBar::_currentText)
        .Field("speedText", &FishBar::_speedText)
        .Field("gainText", &FishBar::_gainText)
        .Field("icon", &FishBar::_icon);
}

}  // namespace Nimbra
