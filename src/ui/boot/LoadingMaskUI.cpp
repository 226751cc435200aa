/*
 * Turns the loading mask's icon each frame, while static Show and Hide switch the panel on and off
 * through the instance registered in OnUIAwake.
 */
#include "ui/boot/LoadingMaskUI.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Nimbra {

float LoadingMaskUI::IconAngle(float timer, float duration) {
    // The negated test rejects NaN as well as zero and negative durations.
    if (!(duration > 0)) return 0;
    // With timer 2.5 and duration 2 the remainder is 0.5, the fraction 0.25 and the angle 90; a
    // negative timer clamps to 0.
    const float fraction = std::clamp(std::fmod(timer, duration) / duration, 0.0f, 1.0f);
    return 360.0f * fraction;
}

void LoadingMaskUI::OnUIAwake() {
    _icon = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    s_instance = this;
}

void LoadingMaskUI::OnUIDestroy() {
    // If a newer mask has already taken the slot, destroying this one must leave it registered.
    if (s_instance.Get() == this) s_instance.Reset();
}

void LoadingMaskUI::Update() {
    _timer += static_cast<float>(Engine::Time::deltaTime);
    // Keep the timer small so the turn stays smooth however long the mask shows.
    if (_timer >= _duration && _duration > 0) _timer = std::fmod(_timer, _duration);
    if (Engine::GameObject* icon = _icon.Get())
        icon->transform().SetLocalEulerAngles({0, 0, IconAngle(_timer, _duration)});
}

void LoadingMaskUI::Show() {
    if (LoadingMaskUI* mask = Instance()) mask->gameObject().SetActive(true);
}

void LoadingMaskUI::Hide() {
    if (LoadingMaskUI* mask = Instance()) mask->gameObject().SetActive(false);
}

void LoadingMaskUI::Register() {
    Engine::ComponentRegistry::Register<LoadingMaskUI>("LoadingMaskUI");
}

}  // namespace Nimbra
