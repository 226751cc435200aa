#include "ui/info/FakeVideoAdUI.h"

#include <fmt/format.h>

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Random.h"
#include "engine/resource/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScale.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void FakeVideoAdUI::Open(int videoType) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra(kVideoTypeKey, videoType);
    UIManager::OpenUI(UINameCode::FakeVideoAdUI, std::move(param));
}

void FakeVideoAdUI::OnUIOpen() {
    _videoType = ExtraParam().GetExtra<int>(kVideoTypeKey);
    // One draw picks both the words and the picture, so they belong together.
    _adNumber = Engine::Random::Range(1, kAdCount + 1);
    if (auto* content = _contentText.Get()) {
        auto text = Engine::Resources::Load<Engine::TextAsset>(fmt::format("art/{}", _adNumber));
        content->SetText(text ? text->text : std::string());
    }
    // The modulo keeps the index inside a list shorter than kAdCount: advertisement 20 with 8
    // pictures gives 19 % 8 = 3, the fourth picture. The empty check must come first, as a modulo
    // by zero is undefined.
    if (auto* image = _adImage.Get(); image && !_fakeAdSpList.empty())
        image->sprite =
            _fakeAdSpList[static_cast<std::size_t>(_adNumber - 1) % _fakeAdSpList.size()];
    // Read before BeginCountdown takes this panel's pause, which would otherwise affect the value.
    _cacheTimeScale = Engine::TimeScale::Effective();
    BeginCountdown();
}

void FakeVideoAdUI::BeginCountdown() {
    Engine::TimeScale::SetPaused(TAG, true);
    _timer = _totalTime;
    SetLeftSeconds(static_cast<int>(_totalTime));
    if (auto* skip = _skipButton.Get()) skip->SetActive(false);
    if (auto* time = _timeText.Get()) time->gameObject().SetActive(true);
    // The ad covers the screen; a loading mask left over must not sit above it.
    if (UIManager::IsUIOpen(UINameCode::LoadingMaskUI))
        UIManager::CloseUI(UINameCode::LoadingMaskUI);
}

void FakeVideoAdUI::Update() {
    // Unscaled time keeps the countdown running while the game is paused. The cast drops the
    // fraction, so 0.4 s left reads "0s" and the skip button still waits until the timer is below
    // zero.
    _timer -= Engine::Time::unscaledDeltaTime;
    SetLeftSeconds(static_cast<int>(_timer));
    if (_timer < 0) {
        if (auto* skip = _skipButton.Get()) skip->SetActive(true);
        if (auto* time = _timeText.Get()) time->gameObject().SetActive(false);
    }
}

void FakeVideoAdUI::SetLeftSeconds(int value) {
    if (value != _leftSeconds)
        if (auto* time = _timeText.Get()) time->SetText(fmt::format("{}s", value));
    _leftSeconds = value;
}

void FakeVideoAdUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    DestroySelf();
}

void FakeVideoAdUI::OnUIDisable() {
    Engine::TimeScale::SetPaused(TAG, false);
}

void FakeVideoAdUI::OnUIDestroy() {
    Engine::TimeScale::SetPaused(TAG, false);
}

void FakeVideoAdUI::Register() {
    Engine::ComponentRegistry::Register<FakeVideoAdUI>("FakeVideoAdUI")
        .Field("content", &FakeVideoAdUI::_contentText)
        .Field("skipButton", &FakeVideoAdUI::_skipButton)
        .Field("timeText", &FakeVideoAdUI::_timeText)
        .Field("adImage", &FakeVideoAdUI::_adImage)
        .Field("pictures",
               [](FakeVideoAdUI& ui, const nlohmann::json& v, Engine::FieldContext& ctx) {
                   if (!v.is_array()) return ctx.Fail("pictures must be an array of sprite paths");
                   // Cleared so that reading the field again replaces the list instead of
                   // lengthening it.
                   ui._fakeAdSpList.clear();
                   for (const auto& path : v) {
                       if (!path.is_string())
                           return ctx.Fail("pictures must be an array of sprite paths");
                       // A missing picture is logged by the store and kept as an empty
                       // place, so picture N still goes with text N.
                       ui._fakeAdSpList.push_back(
                           Engine::Resources::Load<Engine::Sprite>(path.get<std::string>()));
                   }
               });
}

}  // namespace Nimbra
