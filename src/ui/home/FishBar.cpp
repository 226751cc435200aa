/*
 * Shows the fish count and output speed, and plays the show for a fish gain. Each change event
 * refreshes just its own text. A gain comes in through PlayFishRainAnimation, which turns its
 * start into a canvas point, opens the rain panel through Rain and, after kRainSeconds, floats up
 * the gain text. The fish count is only read here, so callers add the fish themselves.
 */
#include "ui/home/FishBar.h"

#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "economy/GoldUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIManager.h"
#include "ui/home/UISpace.h"

namespace Nimbra {

void FishBar::Awake() {
    _catSubscription = ScopedSubscription::Make<CatDataChangeEvent>(
        EventHandler::Keyed(this, 1, [this](const EventBase&) { RefreshSpeed(); }));
    _fishSubscription = ScopedSubscription::Make<FishDataChangeEvent>(
        EventHandler::Keyed(this, 2, [this](const EventBase&) { RefreshCurrent(); }));
    s_instance = this;
}

void FishBar::Start() {
    RefreshCurrent();
    RefreshSpeed();
}

void FishBar::OnDestroy() {
    // Another bar may have registered itself in Awake before this one is destroyed; its
    // registration must survive.
    if (s_instance.Get() == this) s_instance.Reset();
    _catSubscription.Reset();
    _fishSubscription.Reset();
}

void FishBar::RefreshCurrent() {
    if (Engine::Text* text = _currentText.Get()) text->SetText(FishManager::Instance().FishText());
}

void FishBar::RefreshSpeed() {
    if (Engine::Text* text = _speedText.Get())
        text->SetText(CatManager::Instance().AutoFishOutputSumPerSecText());
}

void FishBar::PlayFishRainAnimation(Engine::Vector3 fromWorldPos, int iconNum, double fishNum) {
    auto from = UISpace::CanvasPointOfWorld(fromWorldPos);
    // Without a start point there is nothing to rain from, so the gain text plays without the
    // wait.
    if (!from) {
        KLog::W("FishBar", "PlayFishRainAnimation; no camera for the start; gain shown at once");
        PlayGainText(fishNum);
        return;
    }
    Rain(*from, iconNum, fishNum);
}

void FishBar::PlayFishRainAnimation(const Engine::Transform& fromUI, int iconNum, double fishNum) {
    auto from = UISpace::CanvasPointOfElement(fromUI);
    if (!from) {
        KLog::W("FishBar", "PlayFishRainAnimation; no canvas for the start; gain shown at once");
        PlayGainText(fishNum);
        return;
    }
    Rain(*from, iconNum, fishNum);
}

void FishBar::Rain(Engine::Vector2 from, int iconNum, double fishNum) {
    // Without an icon the rain heads for the bar itself; if the target has no canvas point either,
    // it ends where it starts.
    const Engine::Transform& target = _icon ? _icon->transform() : transform();
    const Engine::Vector2 to = UISpace::CanvasPointOfElement(target).value_or(from);
    auto param = UIExtraParam::GetInstance();
    param->PutExtra("coinType", kFishCoinType);
    param->PutExtra("num", iconNum);
    param->PutExtra("fromAnchorX", from.x);
    param->PutExtra("fromAnchorY", from.y);
    param->PutExtra("toAnchorX", to.x);
    param->PutExtra("toAnchorY", to.y);
    UIManager::OpenUI(UINameCode::BezierRainUI, std::move(param));
    // The bar times its own gain to the rain's end, so the gain shows even
    // when the rain cannot be drawn.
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
    // Tweens left from an earlier gain are ended before the start position and alpha are set
    // below; otherwise they would go on changing the same text.
    Engine::Tweens::Complete(text->gameObject());
    if (rt) {
        // Only the height is reset, so the text keeps its own x and each gain rises from
        // kGainStartY again.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, kGainStartY});
        Engine::Tweens::AnchorPosY(*rt, kGainEndY, 1);
    }
    text->color.a = 0;
    Engine::Tweens::Fade(*text, 1, 1);
    // The delay counts from now, not from the end of the fade-in: the text appears during the
    // first second, stays full until second 2 and is gone at second 3.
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
