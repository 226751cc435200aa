#pragma once
// The settings panel (code SettingUI, opened by the home screen's settings
// button): three switches for music, sound and vibration that mirror
// SettingManager from the moment the panel wakes and write every flip through
// at once, and two links that open the user agreement and the privacy policy
// over it. Each switch is an object whose first child is its knob; the knob
// sits at x = -offset when on and +offset when off. A child named "State"
// says the state in the free half of the track: 开 (white on the green
// track) when on, 关 (grey on the grey track) when off.
//
// Buttons: 0 closes; 1 music, 2 sound, 3 vibration; 201 user agreement, 202
// privacy policy; other ids only click.

#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class SettingUI : public UIBase {
public:
    static constexpr const char* TAG = "SettingUI";

    bool IsMusicOn() const { return _isMusicOn; }
    void SetIsMusicOn(bool on);
    bool IsSoundOn() const { return _isSoundOn; }
    void SetIsSoundOn(bool on);
    bool IsVibrationOn() const { return _isVibrationOn; }
    void SetIsVibrationOn(bool on);

    void OnButtonClickEvent(int arg) override;

    // Template fields: "music", "sound", "vibration" (paths of the switch
    // objects), "onSprite" / "offSprite" (the switch track in each state).
    static void Register();

protected:
    void OnUIAwake() override;

private:
    // Moves the knob (first child) of `switchGO`, swaps its track picture and
    // sets its state text beside the knob.
    void PlaceKnob(Engine::GameObject* switchGO, bool on);

    Engine::Handle<Engine::GameObject> _musicSwitch;
    Engine::Handle<Engine::GameObject> _soundSwitch;
    Engine::Handle<Engine::GameObject> _vibrationSwitch;
    std::string _onSprite;
    std::string _offSprite;
    const float _buttonHandlerOffset = 37;
    bool _isMusicOn = true;
    bool _isSoundOn = true;
    bool _isVibrationOn = true;
};

}  // namespace Nimbra
