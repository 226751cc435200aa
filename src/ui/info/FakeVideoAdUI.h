#pragma once
// A simulated video advertisement (code FakeVideoAdUI): one of twenty
// advertisements (text art/N and picture N of the list, from one draw), a
// countdown of 30 s in real time while the whole game is paused, then a skip
// button. Any button closes it, also before the countdown ends.
//
// The pause goes through the engine's time-scale owner under this panel's
// name: it is taken when the panel opens and ended when it is hidden or
// destroyed, so the game resumes at whatever speed the boosters ask for then
// (never a scale remembered from before), and opening it twice is still one
// pause.

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/resource/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class FakeVideoAdUI : public UIBase {
public:
    static constexpr const char* TAG = "FakeVideoAdUI";
    static constexpr const char* kVideoTypeKey = "videoType";
    static constexpr int kAdCount = 20;

    // Opens the panel with int "videoType".
    static void Open(int videoType);

    int LeftSeconds() const { return _leftSeconds; }
    // Shows "{value}s" when the value changes.
    void SetLeftSeconds(int value);
    float RemainingTime() const { return _timer; }
    int VideoType() const { return _videoType; }
    // The advertisement drawn at the last open (1..20; 0 before any).
    int AdNumber() const { return _adNumber; }

    void OnButtonClickEvent(int arg) override;

    // Template fields: "content", "timeText", "skipButton", "adImage" (paths)
    // and "pictures" (sprite resource paths, the list the picture is taken from).
    static void Register();

protected:
    void OnUIOpen() override;
    void OnUIDisable() override;
    void OnUIDestroy() override;
    void Update() override;

private:
    void BeginCountdown();

    Engine::Handle<Engine::Text> _contentText;
    Engine::Handle<Engine::GameObject> _skipButton;
    Engine::Handle<Engine::Text> _timeText;
    Engine::Handle<Engine::Image> _adImage;
    std::vector<std::shared_ptr<const Engine::Sprite>> _fakeAdSpList;
    float _timer = 0;
    const float _totalTime = 30;
    int _videoType = 0;
    int _leftSeconds = 0;
    int _adNumber = 0;
    // The effective scale when the panel opened; informative only, the resume
    // asks the time-scale owner instead.
    float _cacheTimeScale = 1;
};

}  // namespace Nimbra
