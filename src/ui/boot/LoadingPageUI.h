#pragma once
// The loading page (code LoadingPageUI, layer 7): a full-screen page with a
// progress bar, its percentage and a tip, for any long operation after the
// start-up. Show/Hide/FakeLoading are static and act on the one live page;
// FakeLoading runs a timed progress (one at a time: a new one, Show and Hide
// each stop the running one first).

#include <string>

#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"
#include "ui/framework/UIBase.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Nimbra {

class LoadingPageUI : public UIBase {
public:
    static constexpr const char* kTag = "[LoadingPageUI]";
    static constexpr const char* kProgressKey = "progress";
    static constexpr const char* kTipTextKey = "tipText";

    // The live page (null when none).
    static LoadingPageUI* Instance() { return s_instance.Get(); }

    // Stops any fake progress, sets the progress and shows the page; without
    // a page, logs the error and opens one (without the progress).
    static void Show(float progress);
    // Stops any fake progress; hides the page and sets its progress to 0.
    static void Hide();
    // Progress from `from` to `to` over `duration` seconds, hiding the page at
    // the end when `isHideOnFinish`. Without a page, it opens one first and
    // then starts; when the page still cannot be made it logs and gives up.
    static void FakeLoading(float from, float to, float duration, bool isHideOnFinish);
    // Whether a fake progress runs now.
    static bool IsFakeLoading() { return s_fakeTween.IsActive(); }

    float Progress() const { return _progress; }
    // Clamped to [0, 1]; the bar follows and the text shows the whole percentage.
    void SetProgress(float value);
    const std::string& TipText() const;

    static void Register();

protected:
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;

private:
    static void StopFakeLoading();
    static void StartFakeLoading(LoadingPageUI& page, float from, float to, float duration,
                                 bool isHideOnFinish);

    Engine::Handle<Engine::Slider> _slider;
    Engine::Handle<Engine::Text> _progressText;
    Engine::Handle<Engine::Text> _tipText;
    float _progress = 0;

    static inline Engine::Handle<LoadingPageUI> s_instance;
    static inline Engine::TweenHandle s_fakeTween;
};

}  // namespace Nimbra
