/*
 * Lets the player flip three settings and open two legal texts. Each setter does the same three
 * things in one call: it keeps the new value in the panel, writes it to SettingManager and redraws
 * the switch through PlaceKnob. Waking and clicking both go through these setters, so the panel,
 * the stored setting and the picture change together.
 */
#include "ui/info/SettingUI.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "settings/SettingManager.h"
#include "ui/info/AgreementUI.h"

namespace Nimbra {

namespace {
const Engine::Color kOnInk{1, 1, 1, 1};
const Engine::Color kOffInk{0.36f, 0.38f, 0.43f, 1};
}  // namespace

// The members start as true, so the stored values are loaded here before a click can negate them.
// The setters also write the same values back, which changes no setting.
void SettingUI::OnUIAwake() {
    SetIsMusicOn(SettingManager::IsMusicOn());
    SetIsSoundOn(SettingManager::IsSoundOn());
    SetIsVibrationOn(SettingManager::IsVibrateOn());
}

void SettingUI::SetIsMusicOn(bool on) {
    _isMusicOn = on;
    SettingManager::SetIsMusicOn(on);
    PlaceKnob(_musicSwitch.Get(), on);
}

void SettingUI::SetIsSoundOn(bool on) {
    _isSoundOn = on;
    SettingManager::SetIsSoundOn(on);
    PlaceKnob(_soundSwitch.Get(), on);
}

void SettingUI::SetIsVibrationOn(bool on) {
    _isVibrationOn = on;
    SettingManager::SetIsVibrateOn(on);
    PlaceKnob(_vibrationSwitch.Get(), on);
}

// Works in stages, so a sparse template still gets what it has parts for: an empty sprite path
// leaves the track picture alone, and a missing "State" child ends the work after the knob has
// moved. A null switch draws nothing, but the setter has already stored the value.
void SettingUI::PlaceKnob(Engine::GameObject* switchGO, bool on) {
    if (!switchGO) return;
    if (const std::string& track = on ? _onSprite : _offSprite; !track.empty())
        if (auto* image = switchGO->GetComponent<Engine::Image>()) image->SetSprite(track);
    // GetChild(0) below needs at least one child.
    if (switchGO->childCount() == 0) return;
    // With the offset of 37, on gives side -1, so the knob goes to x = -37 and the state text to x
    // = 37; off swaps the two.
    const float side = on ? -1.0f : 1.0f;
    if (auto* knob = switchGO->GetChild(0)->rectTransform())
        knob->SetAnchoredPosition({_buttonHandlerOffset * side, 0});
    Engine::GameObject* state = switchGO->FindChild("State");
    if (!state) return;
    if (auto* rt = state->rectTransform())
        rt->SetAnchoredPosition({-_buttonHandlerOffset * side, 0});
    if (auto* text = state->GetComponent<Engine::Text>()) {
        text->SetText(on ? "开" : "关");
        text->color = on ? kOnInk : kOffInk;
    }
}

void SettingUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
        case 0:
            DestroySelf();
            break;
        case 1:
            SetIsMusicOn(!_isMusicOn);
            break;
        case 2:
            SetIsSoundOn(!_isSoundOn);
            break;
        case 3:
            SetIsVibrationOn(!_isVibrationOn);
            break;
        case 201:
            AgreementUI::Open(AgreementUI::TextType::user);
            break;
        case 202:
            AgreementUI::Open(AgreementUI::TextType::privacy);
            break;
        default:
            break;
    }
}

void SettingUI::Register() {
    Engine::ComponentRegistry::Register<SettingUI>("SettingUI")
        .Field("music", &SettingUI::_musicSwitch)
        .Field("sound", &SettingUI::_soundSwitch)
        .Field("vibration", &SettingUI::_vibrationSwitch)
        .Field("onSprite", &SettingUI::_onSprite)
        .Field("offSprite", &SettingUI::_offSprite);
}

}  // namespace Nimbra
