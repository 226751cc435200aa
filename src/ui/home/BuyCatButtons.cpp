/*
 * Offers the waiting cat for fish or, when the fish falls short, a video that pays fish. Start and
 * both event subscriptions lead to Check, which rereads price and fish from the managers and
 * switches the groups. A press either buys through HomeActions or requests a video whose
 * completion runs GrantVideoReward, possibly after these buttons are gone.
 */
#include "ui/home/BuyCatButtons.h"

#include <memory>
#include <string>

#include "economy/CatManager.h"
#include "economy/CatUtils.h"
#include "economy/FishManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/KivSdkMgr.h"
#include "tables/GlobalParamManager.h"
#include "ui/home/FishBar.h"
#include "ui/home/HomeActions.h"

namespace Nimbra {

void BuyCatButtons::Awake() {
    _fishSubscription = ScopedSubscription::Make<FishDataChangeEvent>(
        EventHandler::Keyed(this, 1, [this](const EventBase&) { Check(); }));
    _catSubscription = ScopedSubscription::Make<CatDataChangeEvent>(
        EventHandler::Keyed(this, 2, [this](const EventBase&) { Check(); }));
}

void BuyCatButtons::Start() {
    Check();
}

void BuyCatButtons::OnDestroy() {
    _fishSubscription.Reset();
    _catSubscription.Reset();
}

void BuyCatButtons::Check() {
    CatManager& cats = CatManager::Instance();
    auto td = cats.WaitingCatTd();
    // Without a waiting cat both groups and their texts stay as they were.
    if (!td) return;
    const double price = cats.WaitingCatPrice();
    const double fish = FishManager::Instance().FishNum();
    // Fish equal to the price is enough to buy.
    const bool normal = price <= fish;
    if (Engine::GameObject* group = _normalGroup.Get()) group->SetActive(normal);
    if (Engine::GameObject* group = _videoGroup.Get()) group->SetActive(!normal);
    if (normal) {
        if (Engine::Text* text = _levelText.Get()) text->SetText(std::to_string(td->Lv));
        if (Engine::Text* text = _priceText.Get()) text->SetText(cats.WaitingCatPriceText());
    } else {
        if (Engine::Text* text = _speedText.Get())
            text->SetText(cats.AutoFishOutputSumPerSecText());
        // Fish is below the price here, so the ratio stays under 1: 30 fish towards a price of 120
        // gives 0.25. The test keeps a zero price out of the division.
        if (Engine::Slider* slider = _slider.Get())
            slider->SetValue(price > 0 ? static_cast<float>(fish / price) : 0.0f);
    }
    if (td->Id != _waitingCatId) {
        _waitingCatId = td->Id;
        if (Engine::Image* icon = _catIcon.Get()) {
            icon->sprite = CatUtils::GetCatBodyIcon(td->Id);
            icon->SetNativeSize();
        }
    }
}

void BuyCatButtons::GrantVideoReward(Engine::Handle<BuyCatButtons> source) {
    // The price is read when the reward is granted, not when the video was requested. A price of
    // 200 at a rate of 3 gives 600 fish.
    const double val = CatManager::Instance().WaitingCatPrice() *
                       static_cast<double>(GlobalParamManager::Instance().Cat_Buy_Video_Rate());
    FishManager::Instance().IncreaseNum(val, true);
    FishBar* bar = FishBar::Instance();
    BuyCatButtons* buttons = source.Get();
    if (bar && buttons) bar->PlayFishRainAnimation(buttons->transform(), kRainIcons, val);
}

void BuyCatButtons::OnButtonClickEvent(int arg) {
    HomeWidget::OnButtonClickEvent(arg);
    if (arg == 1) {
        HomeActions::BuyWaitingCat();
    } else if (arg == 2) {
        // The completion may outlive the buttons, so it holds a handle that can be tested instead
        // of a raw this.
        Engine::Handle<BuyCatButtons> self(this);
        // On the heap so that copies of the completion share one flag; each press makes a new one,
        // so a later video pays again.
        auto granted = std::make_shared<bool>(false);
        KivSdkMgr::OpenVideoAd([self, granted] {
            if (*granted) return;
            *granted = true;
            GrantVideoReward(self);
        });
    }
}

void BuyCatButtons::Register() {
    Engine::ComponentRegistry::Register<BuyCatButtons>("BuyCatButtons")
        .Field("normalGroup", &BuyCatButtons::_normalGroup)
        .Field("levelText", &BuyCatButtons::_levelText)
        .Field("priceText", &BuyCatButtons::_priceText)
        .Field("videoGroup", &BuyCatButtons::_videoGroup)
        .Field("speedText", &BuyCatButtons::_speedText)
        .Field("slider", &BuyCatButtons::_slider)
        .Field("catIcon", &BuyCatButtons::_catIcon);
}

}  // namespace Nimbra
