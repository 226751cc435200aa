/*
 * Drives one progress page through static calls that share a page handle and a tween handle.
 * SetProgress is the single path by which a value reaches the bar and the text, whether it comes
 * from opening, Show, Hide or the tween. FakeLoading starts the tween at once if a page lives;
 * otherwise a routine opens the page and calls FakeLoading again.
 */
#include "ui/boot/LoadingPageUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/CoroutineExecuter.h"
#include "core/KLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

namespace {

// Opens the page across frames, then starts the fake progress once; a page
// that could not be made is reported, not asked for again.
Engine::Routine OpenThenFakeLoading(float from, float to, float duration, bool isHideOnFinish) {
    co_await UIManager::OpenUIAsync(UINameCode::LoadingPageUI);
    // Without this check FakeLoading would find no page and start this routine again, over and
    // over.
    if (!LoadingPageUI::Instance()) {
        KLog::E(LoadingPageUI::kTag, "FakeLoading; the page could not be opened; giving up");
        co_return;
    }
    LoadingPageUI::FakeLoading(from, to, duration, isHideOnFinish);
}

}  // namespace

void LoadingPageUI::OnUIAwake() {
    s_instance = this;
}

void LoadingPageUI::OnUIOpen() {
    SetProgress(ExtraParam().GetExtra<float>(kProgressKey));
    if (Engine::Text* tip = _tipText.Get())
        tip->SetText(ExtraParam().GetExtra<std::string>(kTipTextKey));
}

void LoadingPageUI::OnUIDestroy() {
    // The tween is shared, so an older page being destroyed must not stop the progress of the page
    // that replaced it.
    if (s_instance.Get() == this) {
        StopFakeLoading();
        s_instance.Reset();
    }
}

void LoadingPageUI::SetProgress(float value) {
    // A NaN would pass through clamp unchanged. Infinity also becomes 0 here, not 1.
    if (!std::isfinite(value)) value = 0;
    _progress = std::clamp(value, 0.0f, 1.0f);
    if (Engine::Slider* slider = _slider.Get()) slider->SetValue(_progress);
    // Rounds to the nearest whole percentage: 0.456 shows 46%, and 0.996 already shows 100%.
    if (Engine::Text* text = _progressText.Get())
        text->SetText(fmt::format("{}%", static_cast<int>(std::lround(_progress * 100.0f))));
}

const std::string& LoadingPageUI::TipText() const {
    // The function returns a reference, so the empty text must outlive the call.
    static const std::string s_empty;
    const Engine::Text* tip = _tipText.Get();
    return tip ? tip->text() : s_empty;
}

void LoadingPageUI::StopFakeLoading() {
    s_fakeTween.Kill(false);
    s_fakeTween = {};
}

void LoadingPageUI::Show(float progress) {
    LoadingPageUI* page = Instance();
    if (!page) {
        KLog::E(kTag, "Show; s_instance==null; 这是不可能的,除非把ui销毁了");
        UIManager::OpenUI(UINameCode::LoadingPageUI);
        return;
    }
    // A tween left running would overwrite this value at its next step.
    StopFakeLoading();
    page->SetProgress(progress);
    page->gameObject().SetActive(true);
}

void LoadingPageUI::Hide() {
    // Stopped even when no page lives, so no later step or completion acts on a page opened
    // afterwards.
    StopFakeLoading();
    if (LoadingPageUI* page = Instance()) {
        page->gameObject().SetActive(false);
        page->SetProgress(0);
    }
}

void LoadingPageUI::FakeLoading(float from, float to, float duration, bool isHideOnFinish) {
    LoadingPageUI* page = Instance();
    if (!page) {
        CoroutineExecuter::Instance().StartRoutine(
            OpenThenFakeLoading(from, to, duration, isHideOnFinish));
        return;
    }
    StartFakeLoading(*page, from, to, duration, isHideOnFinish);
}

void LoadingPageUI::StartFakeLoading(LoadingPageUI& page, float from, float to, float duration,
                                     bool isHideOnFinish) {
    StopFakeLoading();
    // Must precede the tween, whose getter reads the page's current progress: from 0.2 to 0.9, it
    // starts at 0.2 only because of this line.
    page.SetProgress(from);
    // The page can be destroyed while the tween runs; the getter then yields 0 and the setter does
    // nothing.
    Engine::Handle<LoadingPageUI> handle(&page);
    s_fakeTween = Engine::Tweens::To([handle] { return handle ? handle->Progress() : 0.0f; },
                                     [handle](float v) {
                                         if (LoadingPageUI* p = handle.Get()) p->SetProgress(v);
                                     },
                                     to, duration);
    s_fakeTween.SetTarget(&page).OnComplete([isHideOnFinish] {
        // Cleared before Hide, whose StopFakeLoading then meets an empty handle and not the tween
        // that is completing. Without hiding, the page stays up at its final value.
        s_fakeTween = {};
        if (isHideOnFinish) Hide();
    });
}

void LoadingPageUI::Register() {
    // The class never assigns the three widget handles itself; they are exposed here by name, and
    // every use checks for null.
    Engine::ComponentRegistry::Register<LoadingPageUI>("LoadingPageUI")
        .Field("slider", &LoadingPageUI::_slider)
        .Field("progressText", &LoadingPageUI::_progressText)
        .Field("tipText", &LoadingPageUI::_tipText);
}

}  // namespace Nimbra
